#include "gfx3d/gl_names.h"

// The desktop build has no OpenGL back end yet: nothing there makes a GL object, so a 3D object
// never names one to release. The back end's own release functions take the place of these.
void ReleaseGLDisplayLists(const uint32_t*, int) {}
void ReleaseGLTextures(const uint32_t*, int) {}
void ReleaseGLBuffers(const uint32_t*, int) {}
