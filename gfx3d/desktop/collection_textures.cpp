// Collection textures on the desktop: sprite textures of the whole picture, without a second
// texture. The picture's transparent pixels (its colour key already turned into alpha 0) stay
// transparent, so the key itself is not needed here.
#include "devices/desktop/sprite_texture.h"
#include "gfx3d/collection_textures.h"
#include "gfx3d/gl_api.h"

uint32_t MakeCollectionTexture(const RGBAImage& image, int32_t) {
  if (!GLContextCurrent()) return 0;
  uint32_t name = 0;
  return CreateSpriteTexture(image, &name, SpriteTextureRequest{}) == 1 ? name : 0;
}
