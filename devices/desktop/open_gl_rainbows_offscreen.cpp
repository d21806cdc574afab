// The desktop's off-screen screens are transparent textures of the sprite, which a framebuffer
// object draws into when the GL offers them (the steps of drawing into them are shared:
// devices/open_gl_rainbows_offscreen.cpp).
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/rgba_image.h"

void OpenGLRainbows::CreateOffscreen(int n, int sprite, int width, int height) {
  if (!IsOffscreen(n) || !IsSprite(sprite)) return;
  const int32_t textureWidth = OffscreenTextureSide(width);
  const int32_t textureHeight = OffscreenTextureSide(height);
  DeleteSprite(sprite);
  const int32_t maxSide = MaxTextureSide();
  RGBAImage clear;  // every pixel transparent
  if (textureWidth > maxSide || textureHeight > maxSide ||
      !clear.Allocate(textureWidth, textureHeight)) {
    return;
  }
  const size_t s = size_t(sprite);
  if (CreateSpriteTexture(clear, &firstTextureNames[s], SpriteTextureRequest{}) == 0) return;
  textureWidths[s] = textureWidth;
  textureHeights[s] = textureHeight;
  pictureWidths[s] = width;
  pictureHeights[s] = height;
  offscreenTargets[n].Create(textureWidth, textureHeight);
  offscreenTargets[n].sprite = sprite;
}
