#include "gfx3d/gl_names.h"

#include <GL/gl.h>

void ReleaseGLDisplayLists(const uint32_t* names, int count) {
  for (int i = 0; i < count; ++i) glDeleteLists(names[i], 1);
}

void ReleaseGLTextures(const uint32_t* names, int count) { glDeleteTextures(count, names); }

// The handheld's OpenGL 1.1 has no buffer objects, so no part ever names one.
void ReleaseGLBuffers(const uint32_t*, int) {}
