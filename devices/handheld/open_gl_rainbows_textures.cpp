#include <GL/gl.h>

#include <vector>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows.h"

namespace {

// Every sprite texture of the handheld is 256 x 256 texels, whatever the picture's size.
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

void OpenGLRainbows::DeleteTextureName(uint32_t* name) {
  if (*name != 0 && initialised != 0 && HasGLContext()) {
    const GLuint texture = *name;
    glDeleteTextures(1, &texture);
  }
  *name = 0;
}

void OpenGLRainbows::MakeTexture(int sprite) {
  Surface565& picture = sprites[size_t(sprite)];
  DeleteTextureName(&firstTextureNames[size_t(sprite)]);
  if (!picture.HasPixels() || !HasGLContext()) return;
  const std::vector<uint16_t> texels = TexelsOf(picture);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // No mipmaps are made, so the texture must not ask for them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSide, kTextureSide, 0, GL_RGB,
               GL_UNSIGNED_SHORT_5_6_5, texels.data());
  picture.textureName = texture;
  firstTextureNames[size_t(sprite)] = texture;
}

void OpenGLRainbows::BindSpriteTexture(int sprite, int secondSprite, int /*variantFlag*/,
                                       const uint32_t* textureNames) {
  boundSprite = sprite;
  boundSecondSprite = secondSprite;
  boundVariant = 0;  // the handheld has no second texture per sprite
  if (!HasGLContext()) return;
  if (!IsSprite(sprite)) {
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    return;
  }
  const Surface565& picture = sprites[size_t(sprite)];
  if (picture.HasPixels() && picture.textureName == 0) MakeTexture(sprite);
  const uint32_t name =
      textureNames != nullptr ? textureNames[sprite] : firstTextureNames[size_t(sprite)];
  glBindTexture(GL_TEXTURE_2D, name);
  glEnable(GL_TEXTURE_2D);
  // A second texture unit needs the multitexture entry points, which the handheld's GL
  // never offers (hasMultitexture_ stays false): the second sprite is only recorded.
}
