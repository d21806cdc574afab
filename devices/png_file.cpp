/*
 * Reads PNG files into RGBAImage pictures and writes RGBA pictures as PNG through libpng. Reading
 * goes through PngReader: Start creates the libpng state and sets transforms that leave 8-bit
 * grey, RGB or RGBA rows, ReadRows decodes them, ConvertPixels turns them into four-byte pixels,
 * and Close releases the libpng state, then the source, then the file. The PngRead* functions
 * share one function-static reader, so only one read is open at a time. SavePNG writes through a
 * FileReplacement that is marked failed whenever libpng's writing fails.
 */
#include "devices/png_file.h"

#include <png.h>
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "files/file_replacement.h"

// libpng reports errors by longjmp to the setjmp of the function that called into it. Every
// function below that calls setjmp keeps only plain values in its frame, so the jump skips no
// destructor, and it changes nothing between setjmp and the calls that may jump.

namespace {

// Every libpng error jumps back to the setjmp of the helper that made the call, which then returns
// false; warnings are dropped.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromSource(png_structp png, png_bytep data, size_t length) {
  auto* source = static_cast<ImageByteSource*>(png_get_io_ptr(png));
  // A source that cannot deliver the full length raises a libpng error, so a truncated file fails
  // the read instead of decoding short.
  if (!source->ReadExactly(data, length)) {
    png_error(png, "short read");
  }
}

void WriteToStream(png_structp png, png_bytep data, size_t length) {
  if (FileWrite(static_cast<FileStream*>(png_get_io_ptr(png)), data, length) != length) {
    png_error(png, "short write");
  }
}

void FlushNothing(png_structp) {}

bool ReadHeaderWithTransforms(png_structp png, png_infop info, ImageByteSource* source) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_read_fn(png, source, ReadFromSource);
  // A width or height above kMaxImageSide makes png_read_info raise an error, which comes back as
  // false through the setjmp above.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // Every chunk but the header, palette, transparency, pixel data and end is passed over
  // unread: the picture needs nothing else, and a text or profile chunk may claim any size,
  // which libpng would otherwise allocate and read whole.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  // These transforms take effect with png_read_update_info, which also makes the channel count and
  // row bytes that Start reads describe the transformed rows.
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(png);
  }
  png_set_strip_16(png);
  png_set_packing(png);
  // Interlace handling lets png_read_image deliver an interlaced image as finished rows in one
  // call.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadImageRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_image(png, rows);
  return true;
}

bool WriteImage(png_structp png, png_infop info, FileStream* file, png_uint_32 width,
                png_uint_32 height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_write_fn(png, file, WriteToStream, FlushNothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette of an RGBA picture is only a suggestion to viewers; it is written zeroed.
  png_color palette[256];
  std::memset(palette, 0, sizeof palette);
  png_set_PLTE(png, info, palette, 256);
  png_color_16 background;
  std::memset(&background, 0, sizeof background);
  background.red = background.green = background.blue = 255;
  png_set_bKGD(png, info, &background);
  png_write_info(png, info);
  // The caller's rows are blue, green, red, alpha, and png_set_bgr makes libpng write them in
  // PNG's red-first order.
  png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

bool IsSupportedLayout(const char* name, int channels, int bitDepth, int colorType) {
  // Two channels, such as grey with alpha made from a grey picture that has a transparency chunk,
  // are refused here without any message.
  if (channels != 1 && channels != 3 && channels != 4) {
    return false;
  }
  if (bitDepth != 8) {
    std::printf("File %s has bit depth %d.\n", name, bitDepth);
    std::puts("Only bit depth of 8 is supported.");
    return false;
  }
  if (colorType != PNG_COLOR_TYPE_GRAY && colorType != PNG_COLOR_TYPE_RGB &&
      colorType != PNG_COLOR_TYPE_RGB_ALPHA) {
    std::printf("File %s has unsupported color type.\n", name);
    std::puts("Types GRAY, RGB and RGB_ALPHA are supported.");
    return false;
  }
  return true;
}

void ConvertPixels(const uint8_t* rows, const PngImageInfo& info, int32_t key,
                   RGBAImage& image) {
  for (int y = 0; y < info.height; ++y) {
    const uint8_t* source = rows + static_cast<size_t>(y) * info.rowBytes;
    uint8_t* target = image.Pixel(0, y);
    for (int x = 0; x < info.width; ++x, source += info.channels, target += 4) {
      // Four-channel pixels are copied with their alpha and the key ignored, three-channel ones go
      // through the colour key, and grey is copied into red, green and blue with alpha 255.
      if (info.channels == 4) {
        std::memcpy(target, source, 4);
      } else if (info.channels == 3) {
        StoreKeyedPixel(target, source[0], source[1], source[2], key);
      } else {
        target[0] = target[1] = target[2] = source[0];
        target[3] = 255;
      }
    }
  }
}

PngReader& SharedPngReader() {
  // This is the one reader behind PngReadOpen, PngReadRows and PngReadClose, made on first use.
  static PngReader reader;
  return reader;
}

}  // namespace

bool PngReader::OpenFile(const char* name, PngImageInfo* info) {
  Close();
  FileStream* stream = FileOpenReadExact(name);
  if (stream == nullptr) {
    return false;
  }
  file_.AdoptForReading(stream);
  // FileByteSource is built on file_, and Close resets it before closing file_.
  source_ = std::make_unique<FileByteSource>(file_);
  return Start(name, info);
}

bool PngReader::Open(std::unique_ptr<ImageByteSource> source, const char* name,
                     PngImageInfo* info) {
  Close();
  source_ = std::move(source);
  return Start(name, info);
}

bool PngReader::Start(const char* name, PngImageInfo* info) {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png_ != nullptr) {
    info_ = png_create_info_struct(png_);
  }
  // Each failure closes everything and leaves png_ null, which is how ReadRows knows that no
  // picture is open.
  if (png_ == nullptr || info_ == nullptr) {
    Close();
    return false;
  }
  if (!ReadHeaderWithTransforms(png_, info_, source_.get())) {
    Close();
    return false;
  }
  const png_uint_32 width = png_get_image_width(png_, info_);
  const png_uint_32 height = png_get_image_height(png_, info_);
  const int channels = png_get_channels(png_, info_);
  if (!IsSupportedLayout(name, channels, png_get_bit_depth(png_, info_),
                         png_get_color_type(png_, info_)) ||
      height == 0 || !IsAcceptableImageSize(width, height)) {
    Close();
    return false;
  }
  info->width = static_cast<int>(width);
  info->height = static_cast<int>(height);
  // Row bytes come from libpng after the transforms, for example 300 for a 100-pixel RGB row.
  info->rowBytes = static_cast<int>(png_get_rowbytes(png_, info_));
  info->channels = channels;
  return true;
}

bool PngReader::ReadRows(uint8_t* buffer, uint8_t** rowPointers) {
  if (png_ == nullptr) {
    return false;
  }
  const png_uint_32 height = png_get_image_height(png_, info_);
  const size_t rowBytes = png_get_rowbytes(png_, info_);
  for (png_uint_32 y = 0; y < height; ++y) {
    // Rows lie back to back in buffer; with 300 row bytes, row 2 starts at byte 600.
    rowPointers[y] = buffer + y * rowBytes;
  }
  return ReadImageRows(png_, rowPointers);
}

void PngReader::Close() {
  if (png_ != nullptr) {
    // The info struct is passed only when it was created.
    png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }
  png_ = nullptr;
  info_ = nullptr;
  source_.reset();
  file_.Close();
}

int PngReadOpen(const char* name, int* width, int* height, int* rowBytes, int* channels) {
  PngImageInfo info;
  if (!SharedPngReader().OpenFile(name, &info)) {
    return 0;
  }
  *width = info.width;
  *height = info.height;
  *rowBytes = info.rowBytes;
  *channels = info.channels;
  return 1;
}

int PngReadRows(uint8_t* buffer, uint8_t** rowPointers) {
  return SharedPngReader().ReadRows(buffer, rowPointers) ? 1 : 0;
}

void PngReadClose() { SharedPngReader().Close(); }

bool ReadPNGImage(RGBAImage& image, PngReader& reader, const PngImageInfo& info, int32_t key) {
  // A 100 x 50 RGB picture needs 300 x 50 = 15000 bytes and 50 row pointers; the nothrow
  // allocations let a memory failure reach the same cleanup as a bad read.
  const size_t bufferBytes = static_cast<size_t>(info.rowBytes) * info.height;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferBytes]);
  std::unique_ptr<uint8_t*[]> rows(new (std::nothrow) uint8_t*[info.height]);
  if (!buffer || !rows || !reader.ReadRows(buffer.get(), rows.get()) ||
      !image.Allocate(info.width, info.height)) {
    image.Free();
    return false;
  }
  ConvertPixels(buffer.get(), info, key, image);
  return true;
}

int LoadPNGImage(RGBAImage& image, const char* name, int32_t key) {
  PngImageInfo info;
  if (PngReadOpen(name, &info.width, &info.height, &info.rowBytes, &info.channels) == 0) {
    image.Free();
    return 0;
  }
  const bool loaded = ReadPNGImage(image, SharedPngReader(), info, key);
  // The shared reader is closed whether or not the rows were read.
  PngReadClose();
  return loaded ? 1 : 0;
}

int SavePNG(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    return 0;
  }
  FileReplacement file;
  if (!file.Begin(name)) {
    return 0;
  }
  // Row y of the input starts at y x width x 4 bytes, for example byte 120 for row 3 of a
  // 10-pixel-wide picture.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    // libpng copies each row before its colour-order transform, so the input stays untouched.
    rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4);
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr) {
    written = WriteImage(png, info, file.Stream(), static_cast<png_uint_32>(width),
                         static_cast<png_uint_32>(height), rows.data());
  }
  png_destroy_write_struct(&png, &info);
  // A failed libpng write is marked, so that Commit fails and SavePNG gives 0 with the old file
  // left as it was.
  if (!written) file.MarkFailed();
  return file.Commit() ? 1 : 0;
}

bool IsPngFileName(const char* name) {
  const size_t length = std::strlen(name);
  // The name ".png" alone, four characters long, also counts, and "a.PNG" matches as well.
  return length >= 4 && strcasecmp(name + length - 4, ".png") == 0;
}
