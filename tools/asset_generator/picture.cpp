/*
 * Implements colour arithmetic, the RGB565 reduction and the pixel writes of Picture, plus BMP
 * output. Blend respects the optional transparent colour, and KeepKeyExact moves colours that
 * would collide with the key after reduction.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>

#include "devices/bmp_file.h"
#include "files/file_stream.h"

namespace assets {
namespace {

uint8_t Channel(double value) {
  // Rounds to nearest and clamps, so Mix of 0 and 255 at 0.5 gives 127.5, which rounds to 128.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {Channel(a.red + (b.red - a.red) * t), Channel(a.green + (b.green - a.green) * t),
          Channel(a.blue + (b.blue - a.blue) * t)};
}

Rgb Scale(Rgb colour, double factor) {
  return {Channel(colour.red * factor), Channel(colour.green * factor),
          Channel(colour.blue * factor)};
}

uint16_t ToRgb565(Rgb colour) {
  // Keeps the top 5, 6 and 5 bits of red, green and blue.
  return static_cast<uint16_t>(((colour.red >> 3) << 11) | ((colour.green >> 2) << 5) |
                               (colour.blue >> 3));
}

Picture::Picture(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Picture::Set(int x, int y, Rgb colour) {
  if (Contains(x, y)) pixels_[Index(x, y)] = colour;
}

void Picture::Blend(int x, int y, Rgb colour, double alpha) {
  if (!Contains(x, y)) return;
  Rgb& pixel = pixels_[Index(x, y)];
  // A transparent pixel takes the colour whole or not at all.
  if (hasTransparent_ && pixel == transparent_) {
    if (alpha >= 0.5) pixel = colour;
    return;
  }
  pixel = Mix(pixel, colour, alpha);
}

void Picture::KeepKeyExact(Rgb key) {
  const uint16_t key565 = ToRgb565(key);
  for (Rgb& pixel : pixels_) {
    // For the key {255, 0, 128}, the pixel {250, 2, 130} shares its RGB565 value; raising green to
    // 6 lifts green >> 2 from 0 to 1 and breaks the match.
    if (pixel == key || ToRgb565(pixel) != key565) continue;
    // One step of green is enough to leave the key's RGB565 value.
    pixel.green = static_cast<uint8_t>(pixel.green < 252 ? pixel.green + 4 : pixel.green - 4);
  }
}

bool Picture::SaveBmp(const std::string& path) const {
  FileStream* file = FileCreateOrReport(path.c_str());
  if (file == nullptr) return false;
  // The callback fills the requested row as blue, green, red bytes.
  const bool written = WriteBMP24(file, width_, height_, [this](int32_t row, uint8_t* bgr) {
    for (int x = 0; x < width_; ++x) {
      const Rgb pixel = At(x, row);
      bgr[x * 3 + 0] = pixel.blue;
      bgr[x * 3 + 1] = pixel.green;
      bgr[x * 3 + 2] = pixel.red;
    }
  });
  // The file is closed even when writing failed.
  return FileClose(file) && written;
}

}  // namespace assets
