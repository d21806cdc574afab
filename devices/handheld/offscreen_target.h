#pragma once
// One off-screen screen's OpenGL framebuffer, where the platform offers framebuffer objects.
// The handheld has none: its off-screen screens are emulated on the back buffer and these
// records stay zero.
#include <cstdint>

struct OffscreenTarget {
  uint32_t framebuffer = 0;
  uint32_t renderbuffer = 0;
  int32_t width = 0;   // 0 = no framebuffer
  int32_t height = 0;
  int32_t sprite = 0;  // the sprite that holds the screen's picture
};
