#include "gfx3d/gl_names.h"

#include "gfx3d/gl_api.h"

// Without a context no GL object exists that could be released. Buffers come from an
// extension each build loads its own way (gfx3d/<build>/gl_names.cpp).

void ReleaseGLDisplayLists(const uint32_t* names, int count) {
  if (!GLContextCurrent()) return;
  for (int i = 0; i < count; ++i) glDeleteLists(names[i], 1);
}

void ReleaseGLTextures(const uint32_t* names, int count) {
  if (GLContextCurrent()) glDeleteTextures(count, names);
}
