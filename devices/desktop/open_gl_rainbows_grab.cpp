// Grabbing a rectangle of the frame into a sprite. When the frame buffer keeps alpha the copy
// stays inside the GL; otherwise the pixels come back to the processor, which makes the colour
// key transparent.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/read_back.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/texture_side.h"

namespace {

// A grab's texture is never smaller than this.
constexpr int32_t kSmallestGrabSide = 32;

// Shared by every grab of the process, grown when one needs more.
std::vector<uint8_t> gGrabPixels;

void DefineEmptyTexture(uint32_t* name, int32_t width, int32_t height) {
  SetTightUnpacking();
  glGenTextures(1, name);
  glBindTexture(GL_TEXTURE_2D, *name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
}

// Whether the frame buffer drawn into keeps alpha. Asked at every grab: an off-screen screen's
// framebuffer has alpha where the window's may not.
bool FrameHasAlpha() {
  GLint bits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &bits);
  return bits > 0;
}

}  // namespace

int OpenGLRainbows::GrabSprite(int sprite, int x, int y, int width, int height) {
  if (!IsSprite(sprite)) return 1;
  const int32_t maxSide = MaxTextureSide();
  const int32_t w = std::clamp(width, 0, maxSide);
  const int32_t h = std::clamp(height, 0, maxSide);
  const int32_t textureWidth = PowerOfTwoSide(w, kSmallestGrabSide);
  const int32_t textureHeight = PowerOfTwoSide(h, kSmallestGrabSide);
  // The read-back buffer is had before the sprite's texture is touched, so a grab that cannot
  // have it leaves the sprite as it was.
  const bool copyInside = FrameHasAlpha();
  const size_t bytes = size_t(textureWidth) * size_t(textureHeight) * 4;
  if (!copyInside) {
    try {
      if (gGrabPixels.size() < bytes) {
        gGrabPixels.clear();
        gGrabPixels.shrink_to_fit();
        gGrabPixels.resize(bytes);
      }
    } catch (const std::bad_alloc&) {
      return 1;
    }
  }
  const size_t n = size_t(sprite);
  uint32_t* first = &firstTextureNames[n];
  if (*first != 0 && textureWidths[n] == textureWidth && textureHeights[n] == textureHeight) {
    glBindTexture(GL_TEXTURE_2D, *first);
  } else {
    for (uint32_t* name : {first, &secondTextureNames[n]}) {
      if (*name != 0) glDeleteTextures(1, name);
      *name = 0;
    }
    DefineEmptyTexture(first, textureWidth, textureHeight);
  }

  const int32_t bottom = screenHeight - y - h;
  if (copyInside) {
    // The frame's own alpha becomes the sprite's.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, bottom, w, h);
  } else {
    std::memset(gGrabPixels.data(), 0, bytes);
    ReadFrameBytes(x, bottom, textureWidth, textureHeight, GL_BGRA, gGrabPixels.data());
    // The key as the frame buffer stores it, found by drawing it once.
    uint8_t key[3] = {0, 0, 0};
    if (colourKey != 0) {
      uint8_t kept[3];
      ReadFrameBytes(2, screenHeight - 3, 1, 1, GL_RGB, kept);
      SetPixel(2.0f, 2.0f, colourKey);
      ReadFrameBytes(2, screenHeight - 3, 1, 1, GL_RGB, key);
      SetPixel(2.0f, 2.0f, int32_t(kept[0] | kept[1] << 8 | kept[2] << 16));
      glBindTexture(GL_TEXTURE_2D, *first);
    }
    for (size_t i = 0; i < bytes; i += 4) {
      uint8_t* bgra = &gGrabPixels[i];
      if (bgra[2] == key[0] && bgra[1] == key[1] && bgra[0] == key[2]) bgra[3] = 0;
    }
    SetTightUnpacking();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, gGrabPixels.data());
  }
  textureWidths[n] = textureWidth;
  textureHeights[n] = textureHeight;
  pictureWidths[n] = w;
  pictureHeights[n] = h;
  backEnd->alphaMasks[n].reset();
  return 1;
}
