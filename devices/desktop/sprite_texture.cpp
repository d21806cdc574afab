/*
 * Turns a rectangle of an RGBA image into GL textures. CreateSpriteTexture clips the rectangle to
 * the GL's largest side and copies its texels into a TexelBlock. When filtering is linear it
 * colours the block's transparent texels, and when asked it turns the block into a normal map. It
 * then uploads the block as level 0 of the first texture. When a second name is asked for,
 * UploadMipChain uploads the same block again as a fresh texture, shrinking it level by level.
 * Each texture creation first calls SetTightUnpacking, so rows are read without padding.
 */
#include "devices/desktop/sprite_texture.h"

#include <algorithm>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/sprite_texels.h"

namespace {

// Both wrap axes repeat. The caller chooses the filters, so the first texture and the mip chain
// share one setter.
void SetRepeatAndFilters(GLint magnification, GLint minification) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
}

void Upload(GLint level, const TexelBlock& block) {
  // Each level is stored as 8-bit RGBA from the block's packed bytes, with a border of 0.
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, block.width, block.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, block.texels.get());
}

// The second texture: every level of the mip chain, made from the block (which ends as 1 x 1).
void UploadMipChain(TexelBlock& block, uint32_t* name) {
  SetTightUnpacking();
  glGenTextures(1, name);
  glBindTexture(GL_TEXTURE_2D, *name);
  SetRepeatAndFilters(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
  GLint level = 0;
  // Level 0 is uploaded before the first shrink, and the loop stops when ShrinkToNextMipLevel
  // reports no smaller level.
  do {
    Upload(level++, block);
  } while (ShrinkToNextMipLevel(block));
}

}  // namespace

int32_t MaxTextureSide() {
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side;
}

void SetTightUnpacking() {
  // An alignment of 1 means rows are not padded to 4 bytes, and a row length of 0 takes the width
  // passed to glTexImage2D.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
}

int CreateSpriteTexture(const RGBAImage& image, uint32_t* firstName,
                        const SpriteTextureRequest& request) {
  const int32_t maxSide = MaxTextureSide();
  // Computed in 64 bits so that the image width minus x cannot overflow. For example, an image 100
  // wide with x 30 and width 0 gives 70; with x 120 it gives -20, which the next line rejects.
  const int64_t width = request.width != 0 ? request.width : int64_t{image.width} - request.x;
  const int64_t height = request.height != 0 ? request.height : int64_t{image.height} - request.y;
  if (width < 1 || height < 1) return 0;
  TexelBlock block;
  // Clamped before copying. For example, a 5000-wide rectangle with a largest side of 4096 copies
  // only 4096 columns.
  if (!CopyPictureToTexels(image, request.x, request.y, int32_t(std::min<int64_t>(width, maxSide)),
                           int32_t(std::min<int64_t>(height, maxSide)), block)) {
    return 0;
  }
  // Only linear filtering gets its transparent texels coloured; nearest sampling keeps them as
  // copied.
  if (!request.nearest) ColourTransparentTexels(block);

  SetTightUnpacking();
  // The old first texture is deleted only after the copy has succeeded, so a call that returns 0
  // leaves it in place.
  if (*firstName != 0) glDeleteTextures(1, firstName);
  glGenTextures(1, firstName);
  glBindTexture(GL_TEXTURE_2D, *firstName);
  const GLint filter = request.nearest ? GL_NEAREST : GL_LINEAR;
  SetRepeatAndFilters(filter, filter);
  // Built after binding but before any upload, so both textures receive the normal map.
  if (request.normalMap) BuildNormalMap(block);
  Upload(0, block);

  // The mip chain shrinks this same block in place, after level 0 of the first texture has been
  // uploaded from it.
  if (request.secondName != nullptr) UploadMipChain(block, request.secondName);
  return 1;
}
