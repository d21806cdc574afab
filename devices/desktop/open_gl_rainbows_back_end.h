#pragma once
// The desktop's own part of the screen device (OpenGLRainbows::BackEnd): a Win32 window with
// one OpenGL context, kept for the whole run even when a switch to full screen replaces the
// window, so that every texture survives the switch; screens of tile textures; the alpha masks
// of sprite collision; the millisecond clock on the performance counter.
//
// The window, its messages and the context belong to the main thread. Window, instance and
// context handles are kept as opaque pointers so that the code that includes this header does
// not see the system's headers.
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/desktop/tiled_screen.h"
#include "devices/open_gl_rainbows.h"

struct OpenGLRainbows::BackEnd {
  BackEnd();

  // Per sprite: the alpha channel of its first texture, made on its first collision test.
  std::vector<std::unique_ptr<uint8_t[]>> alphaMasks;
  TiledScreen screens[kScreenCount];  // screen 0 is the background of every frame
  void* window = nullptr;
  double counterFrequency = 0;  // counts per second
  int32_t useCounter = 0;       // 1 when the performance counter is the clock
  void* instance = nullptr;
  void* glContext = nullptr;
  // The pixel format chosen for multisampling; 0 = none.
  int multisampleFormat = 0;
};

// Sprite bookkeeping shared by the desktop's sprite, font, grab and collision operations.

// Deletes the sprite's textures (while GL-ready) and its alpha mask; sizes as for no sprite.
void ResetSprite(OpenGLRainbows& device, int sprite);

// The sprite's picture and texture sizes, zero outside the table.
struct SpriteSizes {
  int32_t pictureWidth, pictureHeight, textureWidth, textureHeight;
};
SpriteSizes SizesOf(const OpenGLRainbows& device, int sprite);
