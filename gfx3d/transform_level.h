#pragma once
// One level of the 3D transform stack: how the drawing coordinates lie in the parent level's,
// as components set by the transform commands, and the cached product of the parent's matrix
// with them.
#include <cstdint>

#include "gfx3d/matrix4.h"

struct Rotation {
  float angle = 0;  // degrees
  Vector3 axis;
};

struct TransformLevel {
  static constexpr int kMaxUserMatrices = 16;
  static constexpr int kMaxRotations = 16;

  int32_t userMatrixCount = 0;
  int32_t rotationCount = 0;
  Rotation rotations[kMaxRotations];
  Vector3 scaling;
  Vector3 translation;
  Matrix4 userMatrices[kMaxUserMatrices];
  Matrix4 composed;          // the parent's composed matrix times this level's components
  int32_t composedValid = 0;  // 0 while a composition is due

  // No components, identity matrix, nothing to compose.
  void ResetToIdentity();
  // A fresh level on top of a parent whose composed matrix is given.
  void StartChildOf(const Matrix4& parentComposed);
  // Drops rotations and user matrices and starts the composition again from the parent.
  void Restart(const Matrix4& parentComposed);
  // Multiplies the components onto the stored matrix when a composition is due: user
  // matrices, translation, rotations from the last given to the first, scaling. The
  // composition starts from the stored matrix, not from the parent's.
  void Compose();
};
