#include "gfx3d/gl_names.h"

#include <GL/gl.h>

#include "devices/handheld/extension_entry_points.h"
#include "devices/handheld/gl_context.h"

// Without a context no GL object exists that could be released.

void ReleaseGLDisplayLists(const uint32_t* names, int count) {
  if (!HasGLContext()) return;
  for (int i = 0; i < count; ++i) glDeleteLists(names[i], 1);
}

void ReleaseGLTextures(const uint32_t* names, int count) {
  if (HasGLContext()) glDeleteTextures(count, names);
}

// Parts name buffers only where the GL offered buffer objects to make them.
void ReleaseGLBuffers(const uint32_t* names, int count) {
  if (HasGLContext() && gBufferObjectEntryPoints.Present()) {
    gBufferObjectEntryPoints.deleteBuffers(count, names);
  }
}
