// Saving a sprite's texture or the frame as a picture file.
#include <cstring>
#include <memory>
#include <new>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/image_saving.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/read_back.h"

namespace {

// A zeroed block for width x height pixels of blue, green, red; null when it cannot be had.
std::unique_ptr<uint8_t[]> PixelBlock(int32_t width, int32_t height) {
  // Zero or negative sizes give null, as does a failed allocation, so every caller only has to
  // test for null.
  if (width < 1 || height < 1) return nullptr;
  // The product is taken in 64 bits: 4096 x 4096 x 3 is 50331648 bytes, and a 32-bit size could
  // not hold the product of much larger sides.
  const int64_t bytes = int64_t{width} * height * 3;
  if (uint64_t(bytes) > SIZE_MAX) return nullptr;
  // The nothrow form yields null instead of throwing, and the trailing () zeroes the bytes.
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size_t(bytes)]());
}

}  // namespace

int OpenGLRainbows::SaveSprite(int sprite, const char* fileName) {
  const SpriteSizes sizes = SizesOf(*this, sprite);
  if (sizes.pictureWidth < 1 || sizes.pictureHeight < 1) return 0;
  // The block is sized for the whole texture, not the picture; rowLength below gives the saver
  // that row stride, so each row keeps only the picture's width.
  std::unique_ptr<uint8_t[]> block = PixelBlock(sizes.textureWidth, sizes.textureHeight);
  if (!block) return 0;
  glBindTexture(GL_TEXTURE_2D, firstTextureNames[size_t(sprite)]);
  ReadBoundTexture(GL_BGR, block.get());
  SavedPixels pixels;
  pixels.bgr = block.get();
  pixels.width = sizes.pictureWidth;
  pixels.height = sizes.pictureHeight;
  pixels.rowLength = sizes.textureWidth;
  return SaveImageFile(fileName, pixels, colourKey);
}

int SaveBackBuffer(const char* fileName, int32_t width, int32_t height, int32_t colourKey) {
  std::unique_ptr<uint8_t[]> block = PixelBlock(width, height);
  if (!block) return 0;
  // The frame drawn so far, before PresentFrame swaps and clears it.
  glReadBuffer(GL_BACK);
  ReadFrameBytes(0, 0, width, height, GL_BGR, block.get());
  SavedPixels pixels;
  pixels.bgr = block.get();
  pixels.width = width;
  pixels.height = height;
  pixels.rowLength = width;
  return SaveImageFile(fileName, pixels, colourKey);
}

int OpenGLRainbows::SaveScreenshot(const char* fileName) {
  return SaveBackBuffer(fileName, screenWidth, screenHeight, colourKey);
}
