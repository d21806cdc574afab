#pragma once
// OpenGL for the 3D engine's drawing in both builds: the GL headers, a read of GL's current
// matrices, and the turn the GL renderer takes on the screen before it draws
// (devices/gl_drawing_edge.h).
#include "devices/gl_api.h"
#include "devices/gl_drawing_edge.h"
#include "gfx3d/matrix4.h"

inline Matrix4 CurrentGLMatrix(GLenum which) {
  Matrix4 matrix;
  glGetFloatv(which, matrix.m);
  return matrix;
}
