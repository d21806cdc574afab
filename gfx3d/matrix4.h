#pragma once
// 4 x 4 float matrices in OpenGL's column order: element 4 x column + row.
#include "gfx3d/vector3.h"

struct Matrix4 {
  float m[16] = {0};

  float& operator[](int i) { return m[i]; }
  float operator[](int i) const { return m[i]; }
  // Row i as (a, b, c, d).
  void Row(int i, float out[4]) const {
    for (int column = 0; column < 4; ++column) out[column] = m[4 * column + i];
  }
};

Matrix4 IdentityMatrix();
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// m = m x translation(t): column 3 gains t along columns 0..2.
void MultiplyTranslation(Matrix4& m, Vector3 t);
// m = m x scaling(s): columns 0..2 scaled.
void MultiplyScaling(Matrix4& m, Vector3 s);

// The right-handed rotation by angle degrees about the axis. An axis along one coordinate axis
// only counts by its sign; another axis is made unit length. False (and no matrix) for an axis
// shorter than 0.0001.
bool RotationMatrix(float angleDegrees, Vector3 axis, Matrix4* rotation);

// The rotation part of a look-at view: rows x, y, z of the camera frame, z pointing from the
// target to the eye; zero-length vectors stay undivided.
Matrix4 LookAtRotation(Vector3 eye, Vector3 target, Vector3 up);
