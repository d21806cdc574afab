// Projection of world points into the window and back, as OpenGL's pipeline does it.
#include "gfx3d/screen_projection.h"

namespace {

struct Vector4 {
  float v[4] = {0, 0, 0, 0};
};

Vector4 Multiply(const Matrix4& m, const Vector4& p) {
  Vector4 result;
  for (int row = 0; row < 4; ++row) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) sum += m[4 * k + row] * p.v[k];
    result.v[row] = sum;
  }
  return result;
}

// The determinant of the 3 x 3 matrix left when row and column are struck out of m.
float Minor(const Matrix4& m, int row, int column) {
  float e[9];
  int n = 0;
  for (int c = 0; c < 4; ++c) {
    if (c == column) continue;
    for (int r = 0; r < 4; ++r) {
      if (r != row) e[n++] = m[4 * c + r];
    }
  }
  // e is column-major: e[3 c + r].
  return e[0] * (e[4] * e[8] - e[7] * e[5]) - e[3] * (e[1] * e[8] - e[7] * e[2]) +
         e[6] * (e[1] * e[5] - e[4] * e[2]);
}

}  // namespace

Matrix4 InverseOrIdentity(const Matrix4& m) {
  Matrix4 cofactors;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const float sign = (row + column) % 2 == 0 ? 1.0f : -1.0f;
      cofactors[4 * column + row] = sign * Minor(m, row, column);
    }
  }
  float determinant = 0;
  for (int column = 0; column < 4; ++column) determinant += m[4 * column] * cofactors[4 * column];
  if (determinant == 0) return IdentityMatrix();
  Matrix4 inverse;  // the transposed cofactors over the determinant
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      inverse[4 * column + row] = cofactors[4 * row + column] / determinant;
    }
  }
  return inverse;
}

bool ProjectToWindow(Vector3 world, const GLViewport& viewport, const Matrix4& projection,
                     const Matrix4& modelView, WindowPoint* out) {
  const Vector4 clip = Multiply(projection, Multiply(modelView, Vector4{{world.x, world.y, world.z, 1}}));
  const float w = clip.v[3];
  if (w == 0) return false;
  const float nx = clip.v[0] / w, ny = clip.v[1] / w, nz = clip.v[2] / w;
  const float width = float(viewport.width), height = float(viewport.height);
  out->x = (nx + 1) * width * 0.5f + float(viewport.x);
  out->y = height - ((ny + 1) * height * 0.5f + float(viewport.y));
  out->depth = (nz + 1) * 0.5f;
  return true;
}

bool UnprojectFromWindow(float windowX, float windowY, float depth, const GLViewport& viewport,
                         const Matrix4& projection, const Matrix4& modelView, Vector3* out) {
  // An empty viewport maps every point to one line or column; nothing can be taken back.
  if (viewport.width == 0 || viewport.height == 0) return false;
  const Matrix4 inverse = InverseOrIdentity(projection * modelView);
  const Vector4 normalised{{(windowX - float(viewport.x)) / float(viewport.width) * 2 - 1,
                            (windowY - float(viewport.y)) / float(viewport.height) * 2 - 1,
                            depth * 2 - 1, 1}};
  const Vector4 world = Multiply(inverse, normalised);
  const float w = world.v[3];
  if (w == 0) return false;
  *out = {world.v[0] / w, world.v[1] / w, world.v[2] / w};
  return true;
}
