// Pixel-exact sprite collision on alpha masks: the alpha channel of each sprite's texture is
// read back once, on its first test, and reused until the sprite's picture changes.
#include <algorithm>
#include <new>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/read_back.h"

void OpenGLRainbows::CacheSpriteAlpha(int sprite) {
  if (!IsSprite(sprite)) return;
  const size_t n = size_t(sprite);
  if (backEnd->alphaMasks[n] != nullptr || firstTextureNames[n] == 0) return;
  const int64_t width = textureWidths[n];
  const int64_t height = textureHeights[n];
  if (width < 1 || height < 1) return;
  const int64_t bytes = width * height;
  if (uint64_t(bytes) > SIZE_MAX) return;
  backEnd->alphaMasks[n].reset(new (std::nothrow) uint8_t[size_t(bytes)]());
  if (backEnd->alphaMasks[n] == nullptr) return;
  glBindTexture(GL_TEXTURE_2D, firstTextureNames[n]);
  ReadBoundTexture(GL_ALPHA, backEnd->alphaMasks[n].get());
}

namespace {

// Where a sprite lies on the screen and its mask, rows bottom to top.
struct PlacedMask {
  const uint8_t* mask;
  int64_t rowLength;
  int64_t x, y, height;

  bool Solid(int64_t screenX, int64_t screenY) const {
    return mask[(y + height - 1 - screenY) * rowLength + (screenX - x)] != 0;
  }
};

}  // namespace

int OpenGLRainbows::SpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2) {
  const SpriteSizes a = SizesOf(*this, sprite1);
  const SpriteSizes b = SizesOf(*this, sprite2);
  // A sprite without a picture never collides.
  if (a.pictureWidth < 1 || a.pictureHeight < 1 || b.pictureWidth < 1 || b.pictureHeight < 1) {
    return 0;
  }
  const int64_t left = std::max<int64_t>(x1, x2);
  const int64_t right =
      std::min<int64_t>(int64_t{x1} + a.pictureWidth, int64_t{x2} + b.pictureWidth);
  const int64_t top = std::max<int64_t>(y1, y2);
  const int64_t bottom =
      std::min<int64_t>(int64_t{y1} + a.pictureHeight, int64_t{y2} + b.pictureHeight);
  if (right <= left || bottom <= top) return 0;
  CacheSpriteAlpha(sprite1);
  CacheSpriteAlpha(sprite2);
  const uint8_t* mask1 = backEnd->alphaMasks[size_t(sprite1)].get();
  const uint8_t* mask2 = backEnd->alphaMasks[size_t(sprite2)].get();
  if (mask1 == nullptr || mask2 == nullptr) return 0;
  const PlacedMask first{mask1, a.textureWidth, x1, y1, a.pictureHeight};
  const PlacedMask second{mask2, b.textureWidth, x2, y2, b.pictureHeight};
  // Coarse to fine: every other pixel of every other row first, so that a large overlap is
  // found after a quarter of the tests.
  static constexpr int kPasses[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& pass : kPasses) {
    for (int64_t j = top + pass[0]; j < bottom; j += 2) {
      for (int64_t i = left + pass[1]; i < right; i += 2) {
        if (first.Solid(i, j) && second.Solid(i, j)) return 1;
      }
    }
  }
  return 0;
}
