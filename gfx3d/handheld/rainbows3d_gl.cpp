// The handheld's OpenGL side of Rainbows3D: the switch to 3D, depth clearing, culling, applying
// the transform stack and the camera.
#include <GL/gl.h>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "gfx3d/projection.h"
#include "gfx3d/rainbows3d.h"

namespace {

// The projection is orthographic or a frustum, as the setup says. Both matrices end as the
// identity apart from the projection itself, with modelview left current so later transforms start
// in eye space.
void SetGLProjection(const ProjectionSetup& setup) {
  glViewport(setup.viewportX, setup.viewportY, setup.viewportWidth, setup.viewportHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (setup.orthographic) {
    glOrtho(setup.left, setup.right, setup.bottom, setup.top, setup.nearPlane, setup.farPlane);
  } else {
    glFrustum(setup.left, setup.right, setup.bottom, setup.top, setup.nearPlane, setup.farPlane);
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Fixed-function state that 3D drawing starts from. The colour is the device's global alpha in all
// four channels, and the alpha test drops fully transparent texels.
void SetGL3DState(float alpha) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  glColor4f(alpha, alpha, alpha, alpha);
  glClearColor(0, 0, 0, 1);
  for (GLenum capability : {GL_FOG, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH,
                            GL_STENCIL_TEST, GL_POLYGON_OFFSET_POINT, GL_AUTO_NORMAL,
                            GL_NORMALIZE, GL_LIGHTING}) {
    glDisable(capability);
  }
  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_DITHER);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}

Matrix4 GLMatrix(GLenum which) {
  Matrix4 matrix;
  glGetFloatv(which, matrix.m);
  return matrix;
}

}  // namespace

// The handheld only records the shadow pass, so clearing the flag is all that ending it needs
// here.
void Rainbows3D::SetupProjection(float near, float far, float fieldOfView) {
  shadowPassFlag = 0;
  const ProjectionSetup setup =
      ComputeProjection(near, far, fieldOfView, device->viewportX, device->viewportY,
                        device->viewportWidth, device->viewportHeight, device->screenHeight);
  fovTangent = setup.fovTangent;
  farPlane = far;
  nearPlane = near;
  cameraUp = {0, 1, 0};
  SetGLProjection(setup);
  ResetTransformStack();
  SetGL3DState(device->globalAlpha);
  // This is taken while modelview is still the identity, so it stays the identity until SetCamera
  // replaces it.
  viewMatrix = GLMatrix(GL_MODELVIEW_MATRIX);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // SetGL3DState enabled culling. Here it is off again and matches cull mode 0, as SetCullMode(0)
  // would leave it.
  cullMode = 0;
  glDisable(GL_CULL_FACE);
  texOffsetU = texOffsetV = 0;
  shadowLight.on = 0;
  sphereMapFlag = 0;
  ResetTransformStack();
  device->BindSpriteTexture(-1, -1, 0, nullptr);
}

void Rainbows3D::ClearDepth() {
  BeginGLDrawing();
  glClear(GL_DEPTH_BUFFER_BIT);
}

// Mode 1 makes clockwise faces the front ones and -1 makes counterclockwise ones the front. Any
// other nonzero value only changes the recorded cullMode and leaves GL as it was.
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

// This multiplies onto the current GL matrix, so callers push and pop around it, as
// DrawObjectSimple does.
void Rainbows3D::ApplyLevelTransform() {
  ComposeLevelTransform();
  glMultMatrixf(CurrentLevel().composed.m);
}

namespace {

// The translation by -eye sits to the right of the rotation, so vertices are moved relative to the
// eye first and then rotated.
void MultLookAt(Vector3 eye, Vector3 target, Vector3 up) {
  glMultMatrixf(LookAtRotation(eye, target, up).m);
  glTranslatef(-eye.x, -eye.y, -eye.z);
}

}  // namespace

// Loading the identity makes the camera replace any earlier modelview. The frustum planes come
// after, so they see the new view.
void Rainbows3D::SetCamera(Vector3 eye, Vector3 target) {
  cameraEye = eye;
  cameraTarget = target;
  glLoadIdentity();
  MultLookAt(eye, target, cameraUp);
  viewMatrix = GLMatrix(GL_MODELVIEW_MATRIX);
  ResetTransformStack();
  ExtractFrustumPlanes();
}

// The planes are right only while GL's modelview holds the view alone, as it does just after
// SetCamera.
void Rainbows3D::ExtractFrustumPlanes() {
  SetFrustumFromMatrices(GLMatrix(GL_PROJECTION_MATRIX), GLMatrix(GL_MODELVIEW_MATRIX));
}
