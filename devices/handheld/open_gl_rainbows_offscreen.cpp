// The handheld's off-screen screens are sprites of the colour key (the steps of drawing into
// them are shared: devices/open_gl_rainbows_offscreen.cpp). The handheld has no framebuffer
// objects, so its screens are always emulated in the back buffer.
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/rgba_image.h"

void OpenGLRainbows::CreateOffscreen(int n, int sprite, int width, int height) {
  if (!IsOffscreen(n) || !IsSprite(sprite)) return;
  const int32_t textureWidth = OffscreenTextureSide(width);
  const int32_t textureHeight = OffscreenTextureSide(height);
  DeleteSprite(sprite);
  // Every pixel of the cleared image is transparent, so the picture starts as all key.
  RGBAImage image;
  Surface565& picture = backEnd->sprites[size_t(sprite)];
  if (image.Allocate(textureWidth, textureHeight)) picture.FromImage(image, colourKey);
  if (picture.HasPixels()) {
    pictureWidths[size_t(sprite)] = width;
    pictureHeights[size_t(sprite)] = height;
    textureWidths[size_t(sprite)] = textureWidth;
    textureHeights[size_t(sprite)] = textureHeight;
  }
  OffscreenTarget& target = offscreenTargets[n];
  target.Create(textureWidth, textureHeight);
  target.sprite = sprite;
}
