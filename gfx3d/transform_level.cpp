/*
 * Sets up and composes one transform stack level: the setters clear its components and say whether
 * the stored matrix is already final, and Compose multiplies the components onto that matrix once.
 */
#include "gfx3d/transform_level.h"

void TransformLevel::ResetToIdentity() { StartChildOf(IdentityMatrix()); }

void TransformLevel::StartChildOf(const Matrix4& parentComposed) {
  userMatrixCount = 0;
  rotationCount = 0;
  translation = {0, 0, 0};
  scaling = {1, 1, 1};
  composed = parentComposed;
  composedValid = 1;
}

// Translation and scaling are kept here, so the transform command that calls this overwrites only
// one of them and the other stays.
void TransformLevel::Restart(const Matrix4& parentComposed) {
  composed = parentComposed;
  composedValid = 0;
  rotationCount = 0;
  userMatrixCount = 0;
}

void TransformLevel::Compose() {
  // A valid matrix already holds the product, and composing again would multiply the components
  // onto it a second time.
  if (composedValid == 1) return;
  Matrix4 m = composed;
  for (int i = 0; i < userMatrixCount; ++i) m = m * userMatrices[i];
  if (translation.x != 0 || translation.y != 0 || translation.z != 0) {
    MultiplyTranslation(m, translation);
  }
  for (int i = rotationCount - 1; i >= 0; --i) {
    Matrix4 rotation;
    // A rotation whose matrix RotationMatrix cannot make is left out of the product.
    if (RotationMatrix(rotations[i].angle, rotations[i].axis, &rotation)) m = m * rotation;
  }
  if (scaling.x != 1 || scaling.y != 1 || scaling.z != 1) MultiplyScaling(m, scaling);
  composed = m;
  composedValid = 1;
}
