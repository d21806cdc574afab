// OpenGL's side of Rainbows3D in both builds: depth clearing, culling, applying the transform
// stack and the camera.
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"

void Rainbows3D::ClearDepth() {
  TakeGLTurn();
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Mode 1 takes clockwise winding as the front face and -1 counter-clockwise; any other value is
// still stored in cullMode but leaves GL culling as it was.
void Rainbows3D::SetCullMode(int8_t mode) {
  cullMode = mode;
  if (mode == 0) {
    glDisable(GL_CULL_FACE);
  } else if (mode == 1) {
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
  } else if (mode == -1) {
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  }
}

void Rainbows3D::ApplyLevelTransform() {
  ComposeLevelTransform();
  glMultMatrixf(CurrentLevel().composed.m);
}

namespace {

// GL multiplies on the right, so points are first moved by -eye, putting the eye at the origin,
// and then rotated.
void MultLookAt(Vector3 eye, Vector3 target, Vector3 up) {
  glMultMatrixf(LookAtRotation(eye, target, up).m);
  glTranslatef(-eye.x, -eye.y, -eye.z);
}

}  // namespace

// The view matrix is read back before ResetTransformStack; the planes come last, from the
// modelview GL holds right after the look-at.
void Rainbows3D::SetCamera(Vector3 eye, Vector3 target) {
  cameraEye = eye;
  cameraTarget = target;
  glLoadIdentity();
  MultLookAt(eye, target, cameraUp);
  viewMatrix = CurrentGLMatrix(GL_MODELVIEW_MATRIX);
  ResetTransformStack();
  ExtractFrustumPlanes();
}

void Rainbows3D::ExtractFrustumPlanes() {
  SetFrustumFromMatrices(CurrentGLMatrix(GL_PROJECTION_MATRIX), CurrentGLMatrix(GL_MODELVIEW_MATRIX));
}
