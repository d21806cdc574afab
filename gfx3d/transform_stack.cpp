// The transform stack of Rainbows3D: levels 0..15, each composed lazily from its components.
#include "gfx3d/rainbows3d.h"

void Rainbows3D::ComposeLevelTransform() { CurrentLevel().Compose(); }

// Only level 0 is cleared; the levels above keep their contents until a push starts them again.
void Rainbows3D::ResetTransformStack() {
  currentLevel = 0;
  levels[0].ResetToIdentity();
}

namespace {

// Level 0's parent is the identity. Any other level's parent is the level below, whose matrix the
// push onto this level composed.
const Matrix4& ParentComposed(const TransformLevel* levels, int current) {
  static const Matrix4 kIdentity = IdentityMatrix();
  return current > 0 ? levels[current - 1].composed : kIdentity;
}

}  // namespace

void Rainbows3D::TransformRotate(float angle, Vector3 axis) {
  TransformLevel& level = CurrentLevel();
  // Marked for composition even when the rotation is dropped; once 16 rotations are held, further
  // ones are not kept.
  level.composedValid = 0;
  if (level.rotationCount < TransformLevel::kMaxRotations) {
    level.rotations[level.rotationCount++] = Rotation{angle, axis};
  }
}

void Rainbows3D::TransformTranslate(Vector3 translation) {
  // A translate drops the level's rotations and user matrices and starts again from the parent. An
  // earlier scaling stays, so scale then translate keeps both.
  CurrentLevel().Restart(ParentComposed(levels, currentLevel));
  CurrentLevel().translation = translation;
}

void Rainbows3D::TransformScale(Vector3 scaling) {
  CurrentLevel().Restart(ParentComposed(levels, currentLevel));
  CurrentLevel().scaling = scaling;
}

void Rainbows3D::TransformMultMatrix(const Matrix4& matrix) {
  TransformLevel& level = CurrentLevel();
  level.composedValid = 0;
  if (level.userMatrixCount < TransformLevel::kMaxUserMatrices) {
    level.userMatrices[level.userMatrixCount++] = matrix;
  }
}

void Rainbows3D::TransformPush() {
  ComposeLevelTransform();
  // At the top level the push composes but does not go up.
  if (currentLevel == kLevelCount - 1) return;
  const Matrix4& parent = levels[currentLevel].composed;
  ++currentLevel;
  levels[currentLevel].StartChildOf(parent);
}

void Rainbows3D::TransformPop() {
  if (currentLevel > 0) {
    --currentLevel;
  } else {
    levels[0].ResetToIdentity();
  }
}
