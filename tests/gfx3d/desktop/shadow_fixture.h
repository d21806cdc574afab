#pragma once
// A Rainbows3D on the desktop's device, a perspective view to cast shadows in, and read-backs of
// the stencil buffer that shadow volumes count into.
#include <memory>
#include <vector>

#include "gfx3d/rainbows3d.h"
#include "tests/devices/desktop/drawing_fixture.h"

// A point on the screen in pixels from the bottom left.
struct ScreenPoint {
  float x, y;
};

class ShadowTest : public DrawingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A view from the origin down -z over the whole screen, nothing culled or textured, depth
  // test on and writing, depth and stencil cleared: a point (x, y, z) shows at x / -z across
  // (-1 left, 1 right) and y / (-z x 0.75) up.
  static void LookDownMinusZ();
  // Where the view shows a point, in pixels from the bottom left.
  static ScreenPoint ShownAt(Vector3 p);
  // A plane across the whole view at depth z, drawn into the colour and depth buffers.
  static void DrawPlane(float z, int32_t colour);

  // The stencil buffer, rows from the bottom.
  static std::vector<uint8_t> ReadStencil();
  // The number of pixels whose stencil value is not 0.
  static int CountedPixels();
  // Counts of pixels whose stencil value differs from what the polygon (convex, in pixels from
  // the bottom left) asks: `inside` for pixels whose centre lies more than a pixel and a half
  // inside it, 0 for those more than that outside; pixels along its outline are not judged.
  struct StencilMismatches {
    int inside = 0;
    int outside = 0;
    int judgedInside = 0;
  };
  static StencilMismatches CompareStencil(const std::vector<ScreenPoint>& polygon, int inside);
  // Marks the rectangle (pixels from the bottom left) in the stencil buffer with the value.
  static void MarkStencil(int x, int y, int width, int height, int value);

  std::unique_ptr<Rainbows3D> renderer_;
};
