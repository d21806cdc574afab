#pragma once
// OpenGL for the 3D engine's drawing in both builds: the build's GL headers, a read of GL's
// current matrices, and the turn the GL renderer takes on the screen before it draws.
#if defined(SKARNFELD_TARGET_DESKTOP)
#include "devices/desktop/gl_headers.h"
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include "gfx3d/matrix4.h"

// Per build, before GL draws: the handheld's 2D drawing is the processor's and the blitter's,
// so GL takes its turn on the back buffer (devices/handheld/gl_context.h); the desktop draws
// everything through GL and has nothing to do.
void TakeGLTurn();
// Per build: whether a GL context is current. Without one no GL object exists to release.
bool GLContextCurrent();

inline Matrix4 CurrentGLMatrix(GLenum which) {
  Matrix4 matrix;
  glGetFloatv(which, matrix.m);
  return matrix;
}
