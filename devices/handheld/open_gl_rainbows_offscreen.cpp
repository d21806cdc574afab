// Off-screen screens: a program draws into a sprite with the ordinary drawing commands.
//
// With framebuffer objects the drawing goes straight into the sprite's texture. The handheld
// has none, so there a selected screen is emulated in the top-left corner of the back buffer:
// the area it covers is kept in sprite kOffscreenKeepSprite, the screen's current picture is
// drawn there on a colour-key background, and ending the screen grabs the area back into the
// screen's sprite (the key, where nothing was drawn, stays transparent) and restores the kept
// area.
#include <GL/gl.h>

#include "devices/handheld/open_gl_rainbows.h"
#include "devices/rgba_image.h"

namespace {

bool IsOffscreenNumber(int n) { return n >= 0 && n < OpenGLRainbows::kOffscreenCount; }

}  // namespace

void OpenGLRainbows::CreateOffscreen(int n, int sprite, int width, int height) {
  if (!IsOffscreenNumber(n) || !IsSprite(sprite)) return;
  const int32_t textureWidth = OffscreenTextureSide(width);
  const int32_t textureHeight = OffscreenTextureSide(height);
  DeleteSprite(sprite);
  // Every pixel of the cleared image is transparent, so the picture starts as all key.
  RGBAImage image;
  Surface565& picture = sprites[size_t(sprite)];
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

void OpenGLRainbows::SelectDrawScreen(int n) {
  if (!IsOffscreenNumber(n)) return;
  // Any screen still selected is ended first, the same one included: selecting it again
  // without ending it would keep the half-drawn screen in place of the covered area.
  EndScreenUse();
  currentOffscreen = n;
  OffscreenTarget& target = offscreenTargets[n];
  const int sprite = target.sprite;
  int width = 0;
  int height = 0;
  GetSpriteSize(sprite, &width, &height);

  if (target.HasFramebuffer() && CanBindFramebuffers()) {
    const Surface565* picture = Sprite(sprite);
    target.Bind(picture != nullptr ? firstTextureNames[size_t(sprite)] : 0);
    SetViewport(0, 0, width, height);
    glViewport(0, 0, width, height);
    return;
  }
  SetViewport(0, 0, width, height);
  GrabSprite(kOffscreenKeepSprite, 0, 0, width, height);
  FillRect(0, 0, float(width), float(height), colourKey);
  DrawSprite(sprite, 0, 0);
}

void OpenGLRainbows::EndScreenUse() {
  if (!IsOffscreenNumber(currentOffscreen)) return;
  OffscreenTarget& target = offscreenTargets[currentOffscreen];
  if (target.HasFramebuffer() && CanBindFramebuffers()) {
    target.Unbind();
  } else {
    const int sprite = target.sprite;
    int width = 0;
    int height = 0;
    GetSpriteSize(sprite, &width, &height);
    GrabSprite(sprite, 0, 0, width, height);
    FillRect(0, 0, float(width), float(height), 0);
    DrawSprite(kOffscreenKeepSprite, 0, 0);
  }
  SetViewport(0, 0, 0, 0);
  currentOffscreen = -1;
}
