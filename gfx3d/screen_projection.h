#pragma once
// Where world points land in the window and which world point lies under a window position,
// for a GL viewport, projection matrix and model-view matrix.
#include "gfx3d/matrix4.h"
#include "gfx3d/vector3.h"

// OpenGL's viewport: origin at the bottom left.
struct GLViewport {
  int x = 0, y = 0, width = 0, height = 0;
};

// A point in the window: x from the left, y from the top of the viewport's screen, depth 0..1
// between the near and far planes.
struct WindowPoint {
  float x = 0, y = 0, depth = 0;
};

// The inverse of m by cofactors, or the identity when m's determinant is 0.
Matrix4 InverseOrIdentity(const Matrix4& m);

// False (and *out unchanged) when the point's homogeneous w is 0.
bool ProjectToWindow(Vector3 world, const GLViewport& viewport, const Matrix4& projection,
                     const Matrix4& modelView, WindowPoint* out);
// The world point at window (x, y) — y from the bottom of the viewport — and depth 0..1.
// False (and *out unchanged) when the homogeneous w is 0 or the viewport has no width or height.
bool UnprojectFromWindow(float windowX, float windowY, float depth, const GLViewport& viewport,
                         const Matrix4& projection, const Matrix4& modelView, Vector3* out);

// The same with OpenGL's current viewport and matrices: 1, or 0 with the outputs
// unchanged when the point cannot be projected / unprojected.
int WorldToScreen(float x, float y, float z, float* screenX, float* screenY, float* depth);
int ScreenToWorld(float windowX, float windowY, float depth, float* x, float* y, float* z);
