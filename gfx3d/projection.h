#pragma once
// The numbers of the switch to 3D: where OpenGL's viewport lies for the 2D device's viewport,
// and the perspective or orthographic box for the near and far distances and field of view.

struct ProjectionSetup {
  // OpenGL's viewport: the 2D viewport with its origin moved to the bottom left.
  int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
  bool orthographic = false;  // a field of view of 0 or less
  float left = 0, right = 0, bottom = 0, top = 0, nearPlane = 0, farPlane = 0;
  float fovTangent = 0;  // tan(field of view + 5 degrees, at most 89 degrees)
};

// For the 2D viewport (x, y, width, height) with its origin top left on a screen
// screenHeight pixels high. A viewport without height takes the aspect ratio 1 instead of
// dividing by 0.
ProjectionSetup ComputeProjection(float nearPlane, float farPlane, float fieldOfView, int x, int y,
                                  int width, int height, int screenHeight);

// tan(h) for half a field of view in radians, from its odd powers up to h^13.
float TangentPolynomial(float h);
