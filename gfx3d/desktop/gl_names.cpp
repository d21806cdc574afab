#include "gfx3d/gl_names.h"

#include "devices/desktop/gl_entry_points.h"
#include "gfx3d/gl_api.h"

// Parts name buffers only where the GL offered buffer objects to make them.
void ReleaseGLBuffers(const uint32_t* names, int count) {
  if (GLContextCurrent() && gGLEntryPoints.deleteBuffers != nullptr) {
    gGLEntryPoints.deleteBuffers(count, names);
  }
}
