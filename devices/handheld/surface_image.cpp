/*
 * Turns a decoded RGBA picture into an RGB565 surface, with fully transparent pixels becoming the
 * surface's colour key, and writes a surface out as a 16-bit BMP. LoadFile decodes a file and
 * hands the picture to FromImage. Both free the surface's old pixels first, so a failed load
 * leaves the surface empty.
 */
#include <algorithm>

#include "devices/bmp_file.h"
#include "devices/handheld/surface565.h"
#include "devices/picture_file.h"
#include "devices/rgba_image.h"

void Surface565::FromImage(const RGBAImage& image, int32_t colourKey,
                           std::optional<ImageRect> rect) {
  key = rgb565::FromColour(colourKey);
  Free();
  // Without a rect the whole picture is taken, with edges inclusive: columns 0 to width - 1 and
  // rows 0 to height - 1.
  ImageRect area = rect.value_or(ImageRect{0, image.width - 1, 0, image.height - 1});
  area.right = std::min(area.right, image.width - 1);
  area.bottom = std::min(area.bottom, image.height - 1);
  // Inclusive edges add one, so right 3 and left 0 give a width of 4; the 64-bit sum cannot wrap.
  const int64_t areaWidth = int64_t(area.right) - area.left + 1;
  const int64_t areaHeight = int64_t(area.bottom) - area.top + 1;
  if (image.data == nullptr || image.width <= 0 || image.height <= 0) return;
  if (!Allocate(areaWidth, areaHeight)) return;

  bool keyFound = false;
  uint16_t* out = pixels;
  for (int64_t y = area.top; y <= area.bottom; ++y) {
    for (int64_t x = area.left; x <= area.right; ++x) {
      // A position left of or above the image reads its first pixel.
      const bool inside = x >= 0 && y >= 0;
      const uint8_t* rgba = inside ? image.Pixel(int32_t(x), int32_t(y)) : image.Pixel(0, 0);
      const bool transparent = rgba[3] == 0;
      // Alpha 0 is the only test, so a pixel with alpha 1 keeps its colour.
      keyFound |= transparent;
      *out++ = transparent ? key : rgb565::FromRgb(rgba[0], rgba[1], rgba[2]);
    }
  }
  // Set only when at least one pixel became the key.
  hasKey = keyFound;
}

void Surface565::LoadFile(const char* fileName, int32_t colourKey, std::optional<ImageRect> rect) {
  Free();
  RGBAImage image;
  if (LoadPictureFile(image, fileName, colourKey) == 0) return;
  FromImage(image, colourKey, rect);
}

int SaveBMP(const Surface565& surface, const char* fileName) {
  if (!surface.HasPixels()) return SaveBMP565(fileName, nullptr, 0, 0, 0);
  return SaveBMP565(fileName, surface.pixels, surface.width, surface.height, surface.width);
}
