// Collection textures on the handheld: the picture becomes an RGB565 surface (transparent pixels
// turning into the key) and the surface a texture; the surface goes, the texture stays with the
// slot.
#include "devices/handheld/gl_context.h"
#include "devices/handheld/surface565.h"
#include "gfx3d/collection_textures.h"

uint32_t MakeCollectionTexture(const RGBAImage& image, int32_t colourKey) {
  if (!HasGLContext()) return 0;
  Surface565 surface;
  surface.FromImage(image, colourKey);
  return surface.MakeTexture();
}
