#include <GL/gl.h>

#include <vector>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/surface565.h"

namespace {

// Every texture made from a picture on the handheld is 256 x 256 texels, whatever its size.
constexpr int kTextureSide = 256;

// The picture scaled to the texture by nearest neighbour, its bottom row first as GL wants.
std::vector<uint16_t> TexelsOf(const Surface565& picture) {
  std::vector<uint16_t> texels(size_t(kTextureSide) * kTextureSide);
  for (int i = 0; i < kTextureSide; ++i) {
    const int64_t row = picture.height - 1 - int64_t(i) * picture.height / kTextureSide;
    const uint16_t* source = picture.pixels + row * picture.width;
    uint16_t* out = texels.data() + size_t(i) * kTextureSide;
    for (int j = 0; j < kTextureSide; ++j) out[j] = source[int64_t(j) * picture.width / kTextureSide];
  }
  return texels;
}

}  // namespace

uint32_t Surface565::MakeTexture() {
  if (!HasPixels() || !HasGLContext()) return 0;
  const std::vector<uint16_t> texels = TexelsOf(*this);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // No mipmaps are made, so the texture must not ask for them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSide, kTextureSide, 0, GL_RGB,
               GL_UNSIGNED_SHORT_5_6_5, texels.data());
  textureName = texture;
  return texture;
}
