// Off-screen screens on the desktop: drawing goes straight into the backing sprite's texture
// through a framebuffer object when the GL offers them; otherwise the screen is emulated in
// the frame's top-left corner, whose picture sprite 65503 keeps meanwhile.
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/rgba_image.h"

namespace {

bool IsOffscreen(int n) { return n >= 0 && n < OpenGLRainbows::kOffscreenCount; }

}  // namespace

bool OpenGLRainbows::DrawsThroughFramebuffer(int offscreen) const {
  return offscreenTargets[offscreen].HasFramebuffer() && CanBindFramebuffers();
}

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

void OpenGLRainbows::SelectDrawScreen(int n) {
  if (!IsOffscreen(n)) return;
  if (currentOffscreen >= 0) EndScreenUse();
  currentOffscreen = n;
  const int sprite = offscreenTargets[n].sprite;
  int width = 0;
  int height = 0;
  GetSpriteSize(sprite, &width, &height);
  if (DrawsThroughFramebuffer(n)) {
    offscreenTargets[n].Bind(firstTextureNames[size_t(sprite)]);
    SetViewport(0, 0, width, height);
    // The framebuffer is the sprite's texture, not the window: its origin is its own corner.
    glViewport(0, 0, width, height);
    return;
  }
  SetViewport(0, 0, width, height);
  GrabSprite(kOffscreenKeepSprite, 0, 0, width, height);
  // What the program does not draw stays transparent.
  FillRect(0, 0, float(width), float(height), colourKey);
  DrawSprite(sprite, 0, 0);
}

void OpenGLRainbows::EndScreenUse() {
  if (currentOffscreen < 0) return;
  OffscreenTarget& target = offscreenTargets[currentOffscreen];
  if (DrawsThroughFramebuffer(currentOffscreen)) {
    target.Unbind();
  } else {
    int width = 0;
    int height = 0;
    GetSpriteSize(target.sprite, &width, &height);
    GrabSprite(target.sprite, 0, 0, width, height);
    FillRect(0, 0, float(width), float(height), 0);
    DrawSprite(kOffscreenKeepSprite, 0, 0);
  }
  currentOffscreen = -1;
  SetViewport(0, 0, 0, 0);
}
