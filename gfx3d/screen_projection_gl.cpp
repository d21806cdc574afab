// World/window projection with OpenGL's current viewport and matrices.
#include "gfx3d/gl_api.h"
#include "gfx3d/screen_projection.h"

namespace {

// One snapshot of OpenGL's viewport and both matrices, read together so that each projection uses
// a single consistent state.
struct GLTransformState {
  GLViewport viewport;
  Matrix4 projection, modelView;
};

GLTransformState CurrentGLTransformState() {
  GLTransformState state;
  GLint box[4];
  // GL_VIEWPORT fills x, y, width and height in that order.
  glGetIntegerv(GL_VIEWPORT, box);
  state.viewport = {box[0], box[1], box[2], box[3]};
  // OpenGL returns the matrices in column-major order, which matches the m[4 * column + row]
  // indexing used by the projection code.
  glGetFloatv(GL_PROJECTION_MATRIX, state.projection.m);
  glGetFloatv(GL_MODELVIEW_MATRIX, state.modelView.m);
  return state;
}

}  // namespace

int WorldToScreen(float x, float y, float z, float* screenX, float* screenY, float* depth) {
  const GLTransformState state = CurrentGLTransformState();
  WindowPoint point;
  // On failure, 0 is returned and the three outputs keep their old values.
  if (!ProjectToWindow({x, y, z}, state.viewport, state.projection, state.modelView, &point)) return 0;
  *screenX = point.x;
  *screenY = point.y;
  *depth = point.depth;
  return 1;
}

int ScreenToWorld(float windowX, float windowY, float depth, float* x, float* y, float* z) {
  const GLTransformState state = CurrentGLTransformState();
  Vector3 world;
  // windowY counts from the bottom of the viewport, while the y given by WorldToScreen counts from
  // the top.
  if (!UnprojectFromWindow(windowX, windowY, depth, state.viewport, state.projection,
                           state.modelView, &world)) {
    return 0;
  }
  *x = world.x;
  *y = world.y;
  *z = world.z;
  return 1;
}
