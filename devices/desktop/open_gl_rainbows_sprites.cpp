// Sprites on the desktop: loading into textures, binding them for drawing, and drawing them as
// textured quads, plain, stretched and turned.
#include <cmath>

#include "devices/desktop/gl_entry_points.h"
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/sprite_texels.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/picture_file.h"
#include "devices/rgba_image.h"

int OpenGLRainbows::LoadSprite(int sprite, const char* fileName, int32_t key, int normalMap) {
  if (!IsSprite(sprite)) return 0;
  ResetSprite(*this, sprite);
  RGBAImage picture;
  if (LoadPictureFile(picture, fileName, key) == 0) return 0;
  const size_t n = size_t(sprite);
  SpriteTextureRequest request;
  if (sprite >= kFirstFontSprite) {
    request.nearest = true;  // glyphs stay sharp and their cells do not bleed into each other
  } else {
    request.secondName = &secondTextureNames[n];
    request.normalMap = normalMap != 0;
  }
  if (CreateSpriteTexture(picture, &firstTextureNames[n], request) == 0) return 0;
  // The sizes of the whole picture, even where the GL's largest texture cut it.
  textureWidths[n] = SpriteTextureSide(picture.width);
  textureHeights[n] = SpriteTextureSide(picture.height);
  pictureWidths[n] = picture.width;
  pictureHeights[n] = picture.height;
  return 1;
}

SpriteSizes SizesOf(const OpenGLRainbows& device, int sprite) {
  if (!OpenGLRainbows::IsSprite(sprite)) return {0, 0, 0, 0};
  const size_t n = size_t(sprite);
  return {device.pictureWidths[n], device.pictureHeights[n], device.textureWidths[n],
          device.textureHeights[n]};
}

namespace {

// The GL's texture of the sprite: the table's when given, else the first or second name.
uint32_t TextureOf(const OpenGLRainbows& device, int sprite, int variantFlag,
                   const uint32_t* textureNames) {
  if (textureNames != nullptr) return textureNames[sprite];
  if (!OpenGLRainbows::IsSprite(sprite)) return 0;
  const size_t n = size_t(sprite);
  return variantFlag != 0 ? device.secondTextureNames[n] : device.firstTextureNames[n];
}

}  // namespace

void OpenGLRainbows::BindSpriteTexture(int sprite, int secondSprite, int variantFlag,
                                       const uint32_t* textureNames) {
  boundSprite = sprite;
  boundSecondSprite = secondSprite;
  boundVariant = variantFlag != 0 ? 1 : 0;
  const PFNGLACTIVETEXTUREARBPROC activeTexture = gGLEntryPoints.activeTexture;
  if (activeTexture == nullptr) {
    // One texture unit: the second sprite is not used.
    if (sprite < 0) {
      glDisable(GL_TEXTURE_2D);
      glEnable(GL_COLOR_MATERIAL);
      return;
    }
    glBindTexture(GL_TEXTURE_2D, TextureOf(*this, sprite, boundVariant, textureNames));
    glEnable(GL_TEXTURE_2D);
    return;
  }
  // A pair puts the second sprite on unit 0 and the first on unit 1.
  activeTexture(GL_TEXTURE1_ARB);
  if (sprite >= 0 && secondSprite >= 0) {
    glBindTexture(GL_TEXTURE_2D, TextureOf(*this, sprite, boundVariant, textureNames));
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  activeTexture(GL_TEXTURE0_ARB);
  if (sprite < 0) {
    glDisable(GL_TEXTURE_2D);
    return;
  }
  const int second = secondSprite >= 0 ? secondSprite : sprite;
  glBindTexture(GL_TEXTURE_2D, TextureOf(*this, second, boundVariant, textureNames));
  glEnable(GL_TEXTURE_2D);
}

namespace {

float Covered(int32_t pictureSide, int32_t textureSide) {
  return textureSide > 0 ? float(pictureSide) / float(textureSide) : 0.0f;
}

}  // namespace

void OpenGLRainbows::DrawSprite(int sprite, float x, float y) {
  const SpriteSizes sizes = SizesOf(*this, sprite);
  const float left = std::ceil(x);
  const float top = std::ceil(y);
  const float w = float(sizes.pictureWidth);
  const float h = float(sizes.pictureHeight);
  const float u = Covered(sizes.pictureWidth, sizes.textureWidth);
  const float v = Covered(sizes.pictureHeight, sizes.textureHeight);
  BindSpriteTexture(sprite, -1, 0, nullptr);
  const QuadCorner corners[4] = {
      {left + w, top, u, v}, {left, top, 0, v}, {left, top + h, 0, 0}, {left + w, top + h, u, 0}};
  DrawTexturedQuad(corners);
}

void OpenGLRainbows::DrawSpriteStretched(int sprite, float x, float y, float width,
                                         float height) {
  const SpriteSizes sizes = SizesOf(*this, sprite);
  const float u = Covered(sizes.pictureWidth, sizes.textureWidth);
  const float v = Covered(sizes.pictureHeight, sizes.textureHeight);
  BindSpriteTexture(sprite, -1, 0, nullptr);
  const float left = std::ceil(x);
  const float top = std::ceil(y);
  const float w = std::ceil(width);
  const float h = std::ceil(height);
  // A quad mirrored one way only turns its back to the viewer and would be culled.
  const bool mirrored = (w < 0) != (h < 0);
  if (mirrored) glFrontFace(GL_CW);
  const QuadCorner corners[4] = {
      {left, top + h, 0, 0}, {left + w, top + h, u, 0}, {left + w, top, u, v}, {left, top, 0, v}};
  DrawTexturedQuad(corners);
  if (mirrored) glFrontFace(GL_CCW);
}

void OpenGLRainbows::DrawSpriteRotoZoom(int sprite, float x, float y, float angle, float zoom) {
  const SpriteSizes sizes = SizesOf(*this, sprite);
  BindSpriteTexture(sprite, -1, 0, nullptr);
  const float halfWidth = zoom * float(sizes.pictureWidth) * 0.5f;
  const float halfHeight = zoom * float(sizes.pictureHeight) * 0.5f;
  const float u = Covered(sizes.pictureWidth, sizes.textureWidth);
  const float v = Covered(sizes.pictureHeight, sizes.textureHeight);
  // Half a texel in from the low edges, so that the repeating texture does not wrap its far
  // edge onto them when turned.
  const float uMin = sizes.textureWidth > 0 ? 0.5f / float(sizes.textureWidth) : 0.0f;
  const float vMin = sizes.textureHeight > 0 ? 0.5f / float(sizes.textureHeight) : 0.0f;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(x + float(sizes.pictureWidth / 2), y + float(sizes.pictureHeight / 2), 0.0f);
  glRotatef(angle, 0.0f, 0.0f, -1.0f);
  const QuadCorner corners[4] = {{-halfWidth, halfHeight, uMin, vMin},
                                 {halfWidth, halfHeight, u, vMin},
                                 {halfWidth, -halfHeight, u, v},
                                 {-halfWidth, -halfHeight, uMin, v}};
  DrawTexturedQuad(corners);
  glPopMatrix();
}
