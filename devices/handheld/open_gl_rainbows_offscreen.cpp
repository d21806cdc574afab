#include "devices/handheld/open_gl_rainbows.h"

// The handheld has no framebuffer objects: an off-screen screen is drawn in the top-left
// corner of the back buffer, and ending it takes the drawn area into the screen's sprite and
// puts back the area it covered (kept in sprite kOffscreenKeepSprite).
void OpenGLRainbows::EndScreenUse() {
  if (currentOffscreen < 0 || currentOffscreen >= kOffscreenCount) return;
  const int sprite = offscreenTargets[currentOffscreen].sprite;
  int width = 0;
  int height = 0;
  GetSpriteSize(sprite, &width, &height);
  GrabSprite(sprite, 0, 0, width, height);
  FillRect(0, 0, float(width), float(height), 0);
  DrawSprite(kOffscreenKeepSprite, 0, 0);
  SetViewport(0, 0, 0, 0);
  currentOffscreen = -1;
}
