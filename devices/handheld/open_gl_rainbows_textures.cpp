#include <GL/gl.h>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"

void DeleteTextureName(const OpenGLRainbows& device, uint32_t* name) {
  if (*name != 0 && device.initialised != 0 && HasGLContext()) {
    const GLuint texture = *name;
    glDeleteTextures(1, &texture);
  }
  *name = 0;
}

void MakeTexture(OpenGLRainbows& device, int sprite) {
  Surface565& picture = device.backEnd->sprites[size_t(sprite)];
  DeleteTextureName(device, &device.firstTextureNames[size_t(sprite)]);
  device.firstTextureNames[size_t(sprite)] = picture.MakeTexture();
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
  const Surface565& picture = backEnd->sprites[size_t(sprite)];
  if (picture.HasPixels() && picture.textureName == 0) MakeTexture(*this, sprite);
  const uint32_t name =
      textureNames != nullptr ? textureNames[sprite] : firstTextureNames[size_t(sprite)];
  glBindTexture(GL_TEXTURE_2D, name);
  glEnable(GL_TEXTURE_2D);
  // A second texture unit needs the multitexture entry points, which the handheld's GL
  // never offers (backEnd->hasMultitexture stays false): the second sprite is only recorded.
}
