#pragma once
// The handheld's own part of the screen device (OpenGLRainbows::BackEnd): its pictures are
// RGB565 surfaces in upper memory drawn by the video driver's blitter, its fonts bitmap fonts
// apart from the sprites, and its clock counts from a base it can move.
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/handheld/bitmap_font.h"
#include "devices/handheld/surface565.h"
#include "devices/open_gl_rainbows.h"

struct OpenGLRainbows::BackEnd {
  BackEnd();

  // The picture of a slot, or null for a number outside its table.
  Surface565* Sprite(int sprite);
  const Surface565* Sprite(int sprite) const;
  Surface565* Screen(int screen);
  BitmapFont* Font(int font);
  const BitmapFont* Font(int font) const;

  std::vector<Surface565> sprites;
  Surface565 screens[kScreenCount];  // screen 0 is the background of every frame
  std::unique_ptr<BitmapFont[]> fonts;
  int32_t clockBaseSeconds = 0;
  int32_t clockBaseMicroseconds = 0;
  // What the OpenGL extension string offered when the screen was opened.
  bool hasMultitexture = false;
  bool hasFragmentPrograms = false;
  // The switch to 3D set a scene's projection; the next SetViewport returns to 2D.
  bool in3D = false;
};

// Sprite bookkeeping shared by the handheld's sprite, screen and off-screen operations.

// Empties a sprite: its texture names deleted (while initialised), sizes as for no sprite.
void ResetSprite(OpenGLRainbows& device, int sprite);
void DeleteTextureNames(OpenGLRainbows& device, int sprite);
void SetSpriteSizes(OpenGLRainbows& device, int sprite, int32_t width, int32_t height);
// Makes the texture of a sprite's picture and records its name.
void MakeTexture(OpenGLRainbows& device, int sprite);
void DeleteTextureName(const OpenGLRainbows& device, uint32_t* name);
