#include <GL/gl.h>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows.h"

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
  firstTextureNames[size_t(sprite)] = picture.MakeTexture();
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
