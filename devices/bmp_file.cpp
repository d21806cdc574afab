#include "devices/bmp_file.h"

#include <cstring>
#include <vector>

#include "files/file_replacement.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;  // the info header the reader knows
constexpr uint32_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;
constexpr size_t kLargestPalette = 256 * 4;

// Compressions: only plain pixels are read, and colour masks that say the same.
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kMaskBytes = 12;
// Red, green and blue masks of plain 24- and 32-bit pixels (blue in the first byte).
constexpr uint8_t kPlainMasks[kMaskBytes] = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};

struct BmpHeader {
  uint32_t pixelDataOffset = 0;
  uint32_t infoHeaderBytes = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t compression = 0;
};

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

uint16_t LittleEndian16(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutLittleEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

void PutLittleEndian16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

bool ReadHeader(ImageByteSource& source, BmpHeader* header) {
  uint8_t bytes[kHeadersBytes];
  if (!source.ReadExactly(bytes, sizeof bytes) || bytes[0] != 'B' || bytes[1] != 'M') {
    return false;
  }
  header->pixelDataOffset = LittleEndian32(bytes + 10);
  header->infoHeaderBytes = LittleEndian32(bytes + kFileHeaderBytes);
  header->width = static_cast<int32_t>(LittleEndian32(bytes + 18));
  header->height = static_cast<int32_t>(LittleEndian32(bytes + 22));
  header->bitsPerPixel = LittleEndian16(bytes + 28);
  header->compression = LittleEndian32(bytes + 30);
  return true;
}

// Passes over the rest of a longer info header (the later versions add colour masks and
// colour space fields) and checks the compression: plain pixels, or 24- and 32-bit colour
// masks that describe plain pixels, which follow the 40-byte header or open the longer ones.
// Returns the offset at which the palette starts, or 0 for a picture the reader cannot take
// (run-length and other compressions, other masks, the short headers of old versions).
uint64_t SkipToPalette(ImageByteSource& source, const BmpHeader& header) {
  if (header.infoHeaderBytes < kInfoHeaderBytes) return 0;
  uint64_t offset = kFileHeaderBytes + uint64_t{header.infoHeaderBytes};
  if (header.compression == kBitFields && header.bitsPerPixel >= 24) {
    const bool masksFollow = header.infoHeaderBytes == kInfoHeaderBytes;
    if (!masksFollow && header.infoHeaderBytes < kInfoHeaderBytes + kMaskBytes) return 0;
    uint8_t masks[kMaskBytes];
    if (!source.ReadExactly(masks, sizeof masks) ||
        std::memcmp(masks, kPlainMasks, sizeof masks) != 0) {
      return 0;
    }
    if (masksFollow) return offset + kMaskBytes;
    return source.Skip(header.infoHeaderBytes - kInfoHeaderBytes - kMaskBytes) ? offset : 0;
  }
  if (header.compression != kUncompressed) return 0;
  return source.Skip(header.infoHeaderBytes - kInfoHeaderBytes) ? offset : 0;
}

// The bytes between the headers and the pixel data. Entries beyond 256 cannot be indexed by an
// 8-bit pixel, so only the first 1024 bytes are kept.
struct Palette {
  uint8_t entries[kLargestPalette] = {};
  size_t bytes = 0;  // bytes kept in entries

  // Blue, green, red of an entry; an index beyond the stored palette reads as black.
  void Colour(uint8_t index, uint8_t* bgr) const {
    const size_t at = size_t{index} * 4;
    if (at + 3 > bytes) {
      bgr[0] = bgr[1] = bgr[2] = 0;
      return;
    }
    std::memcpy(bgr, entries + at, 3);
  }
};

// The palette lies between the headers and the pixel data, which start at their offset.
bool ReadPalette(ImageByteSource& source, uint64_t paletteOffset, uint32_t pixelDataOffset,
                 Palette* palette) {
  if (pixelDataOffset < paletteOffset) {
    return false;
  }
  const uint64_t length = pixelDataOffset - paletteOffset;
  palette->bytes = length < kLargestPalette ? static_cast<size_t>(length) : kLargestPalette;
  return source.ReadExactly(palette->entries, palette->bytes) &&
         source.Skip(length - palette->bytes);
}

void ConvertRow(const uint8_t* fileRow, int bytesPerPixel, const Palette& palette, int32_t width,
                int32_t key, uint8_t* imageRow) {
  for (int32_t x = 0; x < width; ++x) {
    uint8_t bgr[3];
    const uint8_t* filePixel = fileRow + int64_t{x} * bytesPerPixel;
    if (bytesPerPixel == 1) {
      palette.Colour(filePixel[0], bgr);
    } else {
      std::memcpy(bgr, filePixel, 3);
    }
    StoreKeyedPixel(imageRow + int64_t{x} * 4, bgr[2], bgr[1], bgr[0], key);
  }
}

int64_t RowStride(int64_t bytesPerPixel, int64_t width) {
  return (bytesPerPixel * width + 3) / 4 * 4;
}

bool ReadPixels(RGBAImage& image, ImageByteSource& source, const BmpHeader& header,
                const Palette& palette, int32_t key) {
  const int bytesPerPixel = header.bitsPerPixel / 8;
  // Height as a 64-bit magnitude: a stored -2^31 has no 32-bit absolute value.
  const int64_t height = header.height < 0 ? -int64_t{header.height} : header.height;
  if (!IsAcceptableImageSize(header.width, height)) {
    return false;
  }
  const int64_t stride = RowStride(bytesPerPixel, header.width);
  // Pixel data the file cannot hold is a short read; refuse it before allocating anything.
  if (static_cast<uint64_t>(stride * height) > source.Remaining()) {
    return false;
  }
  if (!image.Allocate(header.width, static_cast<int32_t>(height))) {
    return false;
  }
  std::vector<uint8_t> fileRow(static_cast<size_t>(stride));
  // The file stores the bottom row first.
  for (int32_t fileRowIndex = 0; fileRowIndex < image.height; ++fileRowIndex) {
    if (!source.ReadExactly(fileRow.data(), fileRow.size())) {
      return false;
    }
    ConvertRow(fileRow.data(), bytesPerPixel, palette, image.width, key,
               image.Pixel(0, image.height - 1 - fileRowIndex));
  }
  return true;
}

bool ReadBMP(RGBAImage& image, ImageByteSource& source, int32_t key) {
  BmpHeader header;
  if (!ReadHeader(source, &header)) {
    return false;
  }
  if (header.bitsPerPixel != 8 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32) {
    return false;
  }
  const uint64_t paletteOffset = SkipToPalette(source, header);
  Palette palette;
  if (paletteOffset == 0 ||
      !ReadPalette(source, paletteOffset, header.pixelDataOffset, &palette)) {
    return false;
  }
  return ReadPixels(image, source, header, palette, key);
}

void FillHeader24(int32_t width, int32_t height, uint8_t* bytes) {
  std::memset(bytes, 0, kHeadersBytes);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian32(bytes + 2, static_cast<uint32_t>(BMP24FileSize(width, height)));
  PutLittleEndian32(bytes + 10, kHeadersBytes);
  PutLittleEndian32(bytes + kFileHeaderBytes, kHeadersBytes - kFileHeaderBytes);
  PutLittleEndian32(bytes + 18, static_cast<uint32_t>(width));
  PutLittleEndian32(bytes + 22, static_cast<uint32_t>(height));
  PutLittleEndian16(bytes + 26, 1);
  PutLittleEndian16(bytes + 28, 24);
  PutLittleEndian32(bytes + 38, 10000);
  PutLittleEndian32(bytes + 42, 10000);
}

}  // namespace

bool ReadBMPImage(RGBAImage& image, ImageByteSource& source, int32_t key) {
  if (!ReadBMP(image, source, key)) {
    image.Free();
    return false;
  }
  return true;
}

int LoadBMPImage(RGBAImage& image, const char* name, int32_t key) {
  FileHandle file;
  if (file.OpenRead(name) == 0) {
    image.Free();
    return 0;
  }
  FileByteSource source(file);
  return ReadBMPImage(image, source, key) ? 1 : 0;
}

int64_t BMP24FileSize(int32_t width, int32_t height) {
  return kHeadersBytes + RowStride(3, width) * height;
}

bool WriteBMP24(FileStream* file, int32_t width, int32_t height, const BMPRowFiller& fillRow) {
  uint8_t header[kHeadersBytes];
  FillHeader24(width, height, header);
  if (FileWrite(file, header, sizeof header) != sizeof header) {
    return false;
  }
  // Padding bytes stay zero: rows are filled over the same zeroed buffer.
  std::vector<uint8_t> row(static_cast<size_t>(RowStride(3, width)), 0);
  for (int32_t y = height - 1; y >= 0; --y) {
    fillRow(y, row.data());
    if (FileWrite(file, row.data(), row.size()) != row.size()) {
      return false;
    }
  }
  return true;
}

int SaveBMP565(const char* name, const uint16_t* pixels, int32_t width, int32_t height,
               int32_t pitch) {
  FileReplacement file;
  if (!file.BeginOrReport(name)) {
    PrintFileDiagnostic("can't open out file %s\n", name);
    return 0;
  }
  const bool written = WriteBMP24(file.Stream(), width, height, [&](int32_t y, uint8_t* bgr) {
    const uint16_t* source = pixels + int64_t{y} * pitch;
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = source[x];
      bgr[x * 3 + 0] = static_cast<uint8_t>(p << 3);
      bgr[x * 3 + 1] = static_cast<uint8_t>((p >> 3) & 0xFC);
      bgr[x * 3 + 2] = static_cast<uint8_t>((p >> 11) << 3);
    }
  });
  if (!written) file.MarkFailed();
  return file.Commit() ? 1 : 0;
}
