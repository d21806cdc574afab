/*
 * Prepares sprite texels on the processor. A picture rectangle is copied, upside down, into a
 * zeroed block of power-of-two sides. Its transparent texels can then be coloured, the block can
 * be turned into a normal map, and it can be shrunk one mip level at a time. Each step works on
 * one TexelBlock, either in place or by moving a new block into it, and new memory is always sized
 * and zeroed by AllocateTexels.
 */
#include "devices/desktop/sprite_texels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "devices/texture_side.h"

int32_t SpriteTextureSide(int64_t side) { return PowerOfTwoSide(side, 2); }

bool AllocateTexels(TexelBlock& block, int32_t width, int32_t height) {
  // The block is emptied first, so any failure below leaves it empty, never a stale size over
  // freed texels.
  block.texels.reset();
  block.width = 0;
  block.height = 0;
  if (width < 1 || height < 1) return false;
  // The 64-bit product cannot overflow: 40000 x 40000 x 4 is 6.4e9, more than int32 holds.
  const int64_t bytes = int64_t{width} * height * 4;
  if (uint64_t(bytes) > SIZE_MAX) return false;
  block.texels.reset(new (std::nothrow) uint8_t[size_t(bytes)]);
  if (!block.texels) return false;
  // All-zero texels are transparent black, so padding and clipped areas need no further work.
  std::memset(block.texels.get(), 0, size_t(bytes));
  block.width = width;
  block.height = height;
  return true;
}

bool CopyPictureToTexels(const RGBAImage& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, TexelBlock& block) {
  if (!AllocateTexels(block, SpriteTextureSide(width), SpriteTextureSide(height))) return false;
  // Rows and columns of the rectangle that lie inside the image.
  const int64_t firstColumn = x < 0 ? -int64_t{x} : 0;
  const int64_t lastColumn = std::min<int64_t>(width, int64_t{image.width} - x);
  const int64_t firstRow = y < 0 ? -int64_t{y} : 0;
  const int64_t lastRow = std::min<int64_t>(height, int64_t{image.height} - y);
  // With no horizontal overlap, the block stays fully transparent; an empty row range simply skips
  // the loop.
  if (firstColumn >= lastColumn) return true;
  const size_t rowBytes = size_t(lastColumn - firstColumn) * 4;
  for (int64_t j = firstRow; j < lastRow; ++j) {
    // The flip uses the rectangle's height, not the block's, so the picture fills block rows 0 to
    // height - 1 and the padding lies above it.
    std::memcpy(block.At(int32_t(firstColumn), int32_t(height - 1 - j)),
                image.Pixel(int32_t(x + firstColumn), int32_t(y + j)), rowBytes);
  }
  return true;
}

void ColourTransparentTexels(TexelBlock& block) {
  const int32_t w = block.width;
  const int32_t h = block.height;
  for (int32_t row = 0; row < h; ++row) {
    for (int32_t column = 0; column < w; ++column) {
      uint8_t* texel = block.At(column, row);
      if (texel[3] != 0) continue;
      int sums[3] = {0, 0, 0};
      int counted = 0;
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t c = column + dx;
          const int32_t r = row + dy;
          // Border texels are never neighbours: in a block 4 wide, only columns 1 and 2 count.
          if ((dx == 0 && dy == 0) || c < 1 || c > w - 2 || r < 1 || r > h - 2) continue;
          const uint8_t* neighbour = block.At(c, r);
          // Coloured transparent texels keep alpha 0, so they are skipped here, and scanning in
          // place gives the same result as reading from a copy.
          if (neighbour[3] == 0) continue;
          for (int channel = 0; channel < 3; ++channel) sums[channel] += neighbour[channel];
          ++counted;
        }
      }
      for (int channel = 0; channel < 3; ++channel) {
        texel[channel] = counted == 0 ? 0 : uint8_t(sums[channel] / counted);
      }
    }
  }
}

void BuildNormalMap(TexelBlock& block) {
  const int32_t w = block.width;
  const int32_t h = block.height;
  if (w < 1 || h < 1) return;
  TexelBlock normals;
  if (!AllocateTexels(normals, w, h)) return;
  const auto height = [&](int32_t column, int32_t row) {
    // Wrapping maps -1 to w - 1 and w to 0, so edge texels take their neighbours from the opposite
    // side.
    return int(block.At((column % w + w) % w, (row % h + h) % h)[2]);
  };
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int dx = (height(x + 1, y + 1) + 2 * height(x + 1, y) + height(x + 1, y - 1)) -
                     (height(x - 1, y + 1) + 2 * height(x - 1, y) + height(x - 1, y - 1));
      const int dy = (height(x - 1, y - 1) + 2 * height(x, y - 1) + height(x + 1, y - 1)) -
                     (height(x - 1, y + 1) + 2 * height(x, y + 1) + height(x + 1, y + 1));
      // A Sobel difference of 1020, as at a full step, gives nx = -4 and k of about 0.2425, which
      // stores red 3 and blue 158.
      const float nx = -float(dx) / 255.0f;
      const float ny = -float(dy) / 255.0f;
      const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
      const float k = 1.0f / length;
      uint8_t* normal = normals.At(x, y);
      normal[0] = uint8_t(int((nx * k + 1.0f) * 0.5f * 255.0f));
      normal[1] = uint8_t(int((ny * k + 1.0f) * 0.5f * 255.0f));
      normal[2] = uint8_t(int((k + 1.0f) * 0.5f * 255.0f));
      normal[3] = block.At(x, y)[3];
    }
  }
  // The new block replaces the old one and frees its texels; if allocation failed, the block is
  // left as it was.
  block = std::move(normals);
}

bool ShrinkToNextMipLevel(TexelBlock& block) {
  const int32_t w = block.width;
  const int32_t h = block.height;
  if (w <= 1 && h <= 1) return false;
  const int32_t nextW = std::max(1, w / 2);
  const int32_t nextH = std::max(1, h / 2);
  uint8_t* texels = block.texels.get();
  const auto source = [&](int32_t column, int32_t row) {
    return texels + (int64_t{row} * w + column) * 4;
  };
  for (int32_t y = 0; y < nextH; ++y) {
    for (int32_t x = 0; x < nextW; ++x) {
      const bool right = x < nextW - 1;
      const bool below = y < nextH - 1;
      // The sample rows lie two rows apart, as the levels have always been made.
      const uint8_t* s0 = source(2 * x, 2 * y);
      uint8_t value[4];
      for (int channel = 0; channel < 4; ++channel) {
        int mean = s0[channel];
        if (right && below) {
          // The weights are 4, 2, 2 and 1 over 9: values 90, 0, 0 and 0 give 40. The last column
          // or row uses 2 to 1 over 3, and the corner texel copies s0 alone.
          mean = (4 * s0[channel] + 2 * source(2 * x + 1, 2 * y)[channel] +
                  2 * source(2 * x + 1, 2 * y + 2)[channel] + source(2 * x, 2 * y + 2)[channel]) /
                 9;
        } else if (right) {
          mean = (2 * s0[channel] + source(2 * x + 1, 2 * y)[channel]) / 3;
        } else if (below) {
          mean = (2 * s0[channel] + source(2 * x, 2 * y + 2)[channel]) / 3;
        }
        value[channel] = uint8_t(mean);
      }
      // Every source texel lies at or after this one, so none is overwritten before it is read.
      std::memcpy(texels + (int64_t{y} * nextW + x) * 4, value, 4);
    }
  }
  // The buffer keeps its old allocation; only the sides shrink, so At now indexes with the new
  // width.
  block.width = nextW;
  block.height = nextH;
  return true;
}
