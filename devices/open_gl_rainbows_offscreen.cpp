// Off-screen screens, the same in both builds: a program draws into a sprite with the ordinary
// drawing commands. With framebuffer objects the drawing goes straight into the sprite's
// texture. Without them (always on the handheld) a selected screen is emulated in the top-left
// corner of the frame: the area it covers is kept in sprite kOffscreenKeepSprite, the screen's
// current picture is drawn there on a colour-key background, and ending the screen grabs the
// area back into the screen's sprite (the key, where nothing was drawn, stays transparent) and
// restores the kept area. Making the backing sprite is each build's own (CreateOffscreen).
#include "devices/gl_api.h"
#include "devices/open_gl_rainbows.h"

namespace {

bool DrawsThroughFramebuffer(const OffscreenTarget& target) {
  return target.HasFramebuffer() && CanBindFramebuffers();
}

}  // namespace

void OpenGLRainbows::SelectDrawScreen(int n) {
  if (!IsOffscreen(n)) return;
  // Any screen still selected is ended first, the same one included: selecting it again
  // without ending it would keep the half-drawn screen in place of the covered area.
  EndScreenUse();
  currentOffscreen = n;
  OffscreenTarget& target = offscreenTargets[n];
  const int sprite = target.sprite;
  int width = 0;
  int height = 0;
  GetSpriteSize(sprite, &width, &height);

  if (DrawsThroughFramebuffer(target)) {
    target.Bind(firstTextureNames[size_t(sprite)]);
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
  if (!IsOffscreen(currentOffscreen)) return;
  OffscreenTarget& target = offscreenTargets[currentOffscreen];
  if (DrawsThroughFramebuffer(target)) {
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
