#include "icon.h"

#include <algorithm>

#include "files/file_stream.h"
#include "sprites.h"

namespace assets {
namespace {

// Draws source into the box (left, top, width, height) of target, averaging the source pixels
// that fall on each target pixel; a target pixel stays untouched unless at least half of its
// source pixels are opaque, so the outlines stay crisp at small sizes.
void DrawScaled(Picture& target, const Picture& source, int left, int top, int width,
                int height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width() / width, x1 = (x + 1) * source.width() / width;
      const int y0 = y * source.height() / height, y1 = (y + 1) * source.height() / height;
      int red = 0, green = 0, blue = 0, opaque = 0, all = 0;
      for (int sy = y0; sy < std::max(y1, y0 + 1); ++sy) {
        for (int sx = x0; sx < std::max(x1, x0 + 1); ++sx) {
          ++all;
          const Rgb pixel = source.At(sx, sy);
          if (pixel == kSpriteKey) continue;
          red += pixel.red;
          green += pixel.green;
          blue += pixel.blue;
          ++opaque;
        }
      }
      if (opaque * 2 < all) continue;
      target.Set(left + x, top + y,
                 {static_cast<uint8_t>(red / opaque), static_cast<uint8_t>(green / opaque),
                  static_cast<uint8_t>(blue / opaque)});
    }
  }
}

// count is 1 to 4.
void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One image of an icon file: a bitmap header of twice the height (colour rows, then the
// mask's), the colour rows bottom up as blue, green, red, alpha, and the 1-bit mask rows
// (1 = transparent), each padded to 4 bytes.
std::vector<uint8_t> IconImage(const Picture& picture, Rgb key) {
  const int width = picture.width(), height = picture.height();
  const int maskRowBytes = (width + 31) / 32 * 4;
  std::vector<uint8_t> bytes;
  PutLittleEndian(bytes, 40, 4);
  PutLittleEndian(bytes, width, 4);
  PutLittleEndian(bytes, 2 * height, 4);
  PutLittleEndian(bytes, 1, 2);   // planes
  PutLittleEndian(bytes, 32, 2);  // bits per pixel
  PutLittleEndian(bytes, 0, 4);   // uncompressed
  PutLittleEndian(bytes, width * height * 4 + maskRowBytes * height, 4);
  bytes.insert(bytes.end(), 16, 0);  // resolution and palette: none
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb pixel = picture.At(x, y);
      const bool clear = pixel == key;
      bytes.insert(bytes.end(), {static_cast<uint8_t>(clear ? 0 : pixel.blue),
                                 static_cast<uint8_t>(clear ? 0 : pixel.green),
                                 static_cast<uint8_t>(clear ? 0 : pixel.red),
                                 static_cast<uint8_t>(clear ? 0 : 255)});
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < width; ++x) {
      if (picture.At(x, y) == key) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

}  // namespace

Picture ProgramIcon(int size) {
  Picture icon(size, size, kSpriteKey);
  // The rock fills the upper right; the craft flies past it at the lower left.
  const int rock = size * 13 / 16;
  DrawScaled(icon, Asteroid(), size - rock, 0, rock, rock);
  const Picture craft = Craft();
  const int craftWidth = size * 5 / 8, craftHeight = craftWidth * craft.height() / craft.width();
  DrawScaled(icon, craft, 0, size - craftHeight, craftWidth, craftHeight);
  return icon;
}

std::vector<uint8_t> EncodeIco(const std::vector<Picture>& pictures, Rgb key) {
  constexpr int kHeaderSize = 6, kEntrySize = 16;
  std::vector<uint8_t> header, images;
  PutLittleEndian(header, 0, 2);  // reserved
  PutLittleEndian(header, 1, 2);  // an icon, not a cursor
  PutLittleEndian(header, static_cast<uint32_t>(pictures.size()), 2);
  const size_t imagesStart = kHeaderSize + kEntrySize * pictures.size();
  for (const Picture& picture : pictures) {
    const std::vector<uint8_t> image = IconImage(picture, key);
    // A side of 256 is written as 0.
    PutLittleEndian(header, picture.width() & 0xFF, 1);
    PutLittleEndian(header, picture.height() & 0xFF, 1);
    PutLittleEndian(header, 0, 2);   // no palette, reserved
    PutLittleEndian(header, 1, 2);   // planes
    PutLittleEndian(header, 32, 2);  // bits per pixel
    PutLittleEndian(header, static_cast<uint32_t>(image.size()), 4);
    PutLittleEndian(header, static_cast<uint32_t>(imagesStart + images.size()), 4);
    images.insert(images.end(), image.begin(), image.end());
  }
  header.insert(header.end(), images.begin(), images.end());
  return header;
}

bool SaveProgramIcon(const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeIco({ProgramIcon(32), ProgramIcon(16)}, kSpriteKey);
  FileStream* file = FileCreateOrReport(path.c_str());
  if (file == nullptr) return false;
  const bool written = FileWrite(file, bytes.data(), bytes.size()) == bytes.size();
  return FileClose(file) && written;
}

}  // namespace assets
