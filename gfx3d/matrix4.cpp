/*
 * Builds and combines 4 x 4 matrices stored by column, each element at 4 x column + row. It
 * provides the identity, the product, right-multiplication in place by a translation or a scaling,
 * an axis-angle rotation and the rotation part of a look-at view. Where the mathematics writes a
 * row, these functions write the matching strided elements. RotationMatrix and LookAtRotation
 * start from IdentityMatrix, so their fourth row and column stay those of the identity.
 */
#include "gfx3d/matrix4.h"

#include <cmath>

Matrix4 IdentityMatrix() {
  Matrix4 identity;
  // Elements default to 0, so only the diagonal needs setting: index 4 x i + i for i = 0..3.
  identity[0] = identity[5] = identity[10] = identity[15] = 1.0f;
  return identity;
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // Row `row` of a times column `column` of b: a's element (row, k) lies at 4k + row, and b's
      // element (k, column) at 4 x column + k.
      for (int k = 0; k < 4; ++k) sum += a[4 * k + row] * b[4 * column + k];
      product[4 * column + row] = sum;
    }
  }
  return product;
}

void MultiplyTranslation(Matrix4& m, Vector3 t) {
  // Only column 3 changes, and it reads only columns 0..2, so the update order is irrelevant. For
  // the identity, m[12..14] become t.x, t.y, t.z.
  for (int row = 0; row < 4; ++row) m[12 + row] += t.x * m[row] + t.y * m[4 + row] + t.z * m[8 + row];
}

void MultiplyScaling(Matrix4& m, Vector3 s) {
  for (int row = 0; row < 4; ++row) {
    // Right-multiplying by diag(s.x, s.y, s.z, 1) scales columns 0, 1 and 2 and leaves column 3
    // unchanged.
    m[row] *= s.x;
    m[4 + row] *= s.y;
    m[8 + row] *= s.z;
  }
}

namespace {

// The rotation in the plane of two coordinate axes a -> b (x -> y about z, and so on).
Matrix4 PlaneRotation(int a, int b, float c, float s) {
  Matrix4 rotation = IdentityMatrix();
  // For a = 0 and b = 1, column 0 becomes (c, s, 0), so x turns towards y.
  rotation[4 * a + a] = c;
  rotation[4 * b + b] = c;
  rotation[4 * a + b] = s;   // column a, row b
  rotation[4 * b + a] = -s;  // column b, row a
  return rotation;
}

}  // namespace

bool RotationMatrix(float angleDegrees, Vector3 axis, Matrix4* rotation) {
  // Converts degrees to radians by multiplying by pi / 180.
  const float radians = angleDegrees * 0.017453292f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // For an axis along x alone, a negative component only flips the sine, so the axis length never
  // matters. A zero axis falls through to the length test below.
  if (axis.y == 0 && axis.z == 0 && axis.x != 0) {
    *rotation = PlaneRotation(1, 2, c, axis.x < 0 ? -s : s);
    return true;
  }
  if (axis.x == 0 && axis.z == 0 && axis.y != 0) {
    *rotation = PlaneRotation(2, 0, c, axis.y < 0 ? -s : s);
    return true;
  }
  if (axis.x == 0 && axis.y == 0 && axis.z != 0) {
    *rotation = PlaneRotation(0, 1, c, axis.z < 0 ? -s : s);
    return true;
  }
  const float length = std::sqrt(Dot(axis, axis));
  // For a near-zero axis the function returns false and leaves *rotation untouched.
  if (length < 0.0001f) return false;
  const Vector3 n = {axis.x / length, axis.y / length, axis.z / length};
  const float t = 1 - c;
  Matrix4& r = *rotation;
  // Starting from the identity keeps row and column 3; the nine assignments below overwrite only
  // the 3 x 3 part.
  r = IdentityMatrix();
  // Rows as written; stored by column.
  r[0] = c + n.x * n.x * t;        r[4] = n.x * n.y * t - n.z * s;  r[8] = n.x * n.z * t + n.y * s;
  r[1] = n.y * n.x * t + n.z * s;  r[5] = c + n.y * n.y * t;        r[9] = n.y * n.z * t - n.x * s;
  r[2] = n.z * n.x * t - n.y * s;  r[6] = n.z * n.y * t + n.x * s;  r[10] = c + n.z * n.z * t;
  return true;
}

namespace {

Vector3 DividedByLength(Vector3 v) {
  const float length = std::sqrt(Dot(v, v));
  return length != 0.0f ? Vector3{v.x / length, v.y / length, v.z / length} : v;
}

}  // namespace

Matrix4 LookAtRotation(Vector3 eye, Vector3 target, Vector3 up) {
  // z points from the target to the eye. x = up x z and y = z x x then complete a right-handed
  // frame.
  const Vector3 z = DividedByLength(eye - target);
  const Vector3 x = DividedByLength(Cross(up, z));
  const Vector3 y = DividedByLength(Cross(z, x));
  Matrix4 m = IdentityMatrix();
  const Vector3 rows[3] = {x, y, z};
  for (int row = 0; row < 3; ++row) {
    // Each camera axis fills a row across columns 0..2. The 3 x 3 part is therefore the transpose
    // of the frame, which is its inverse when the axes are orthonormal.
    m[row] = rows[row].x;
    m[4 + row] = rows[row].y;
    m[8 + row] = rows[row].z;
  }
  return m;
}
