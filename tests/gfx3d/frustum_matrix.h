#pragma once

#include "gfx3d/matrix4.h"

// The matrix glFrustum makes, written out independently of the engine's projection code so
// that tests can compare against it.
inline Matrix4 FrustumMatrix(float l, float r, float b, float t, float n, float f) {
  Matrix4 m;
  m[0] = 2 * n / (r - l);
  m[5] = 2 * n / (t - b);
  m[8] = (r + l) / (r - l);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1;
  m[14] = -2 * f * n / (f - n);
  return m;
}
