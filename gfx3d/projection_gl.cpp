// The switch to 3D, shared by both builds; what each does beyond it is in its scene_start.cpp.
#include "devices/open_gl_rainbows.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/projection.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_start.h"

namespace {

// Loads the computed box into GL's projection matrix and leaves the model-view matrix current and
// set to the identity.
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

void SetGL3DState(float alpha) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  // The device's global alpha goes into every channel of the current colour, so untextured drawing
  // is dimmed as well as faded by it.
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

}  // namespace

void Rainbows3D::SetupProjection(float nearDistance, float farDistance, float fieldOfView) {
  // Ends any shadow pass first, so the state that pass changed is restored before the new
  // projection is set.
  SetShadowPassState(0);
  const ProjectionSetup setup =
      ComputeProjection(nearDistance, farDistance, fieldOfView, device->viewportX, device->viewportY,
                        device->viewportWidth, device->viewportHeight, device->screenHeight);
  fovTangent = setup.fovTangent;
  farPlane = farDistance;
  nearPlane = nearDistance;
  cameraUp = {0, 1, 0};
  SetGLProjection(setup);
  ResetTransformStack();
  SetGL3DState(device->globalAlpha);
  // Read after SetGLProjection loaded the identity, so the stored view is the identity until
  // SetCamera replaces it.
  viewMatrix = CurrentGLMatrix(GL_MODELVIEW_MATRIX);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // SetGL3DState turned culling on; it is turned off again here with cullMode set to match, so 3D
  // drawing starts unculled.
  cullMode = 0;
  glDisable(GL_CULL_FACE);
  texOffsetU = texOffsetV = 0;
  shadowLight.on = 0;
  sphereMapFlag = 0;
  ResetTransformStack();
  FinishSwitchTo3D(*this);
  device->BindSpriteTexture(-1, -1, 0, nullptr);
}
