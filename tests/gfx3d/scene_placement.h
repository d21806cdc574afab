#pragma once
// One table of 3D scenes drawn through the shared commands, with where each build must show
// the object on a 320 x 240 screen: the handheld's and the desktop's tests both hold their
// frames to these numbers, so that a scene lands on the same pixels in either build.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gfx3d/object_commands.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/transform_commands.h"
#include "gfx3d/view_commands.h"

// A red square built by commands, facing +z, seen by a camera on the z axis side looking
// along -z.
struct PlacementScene {
  const char* name;
  double fieldOfView;  // degrees; negative: orthographic
  double eyeX, eyeY, eyeZ;  // the camera looks at (eyeX, eyeY, 0)
  double x, y, z;           // the square's centre, through the transform stack
  double edge;
};

inline std::ostream& operator<<(std::ostream& out, const PlacementScene& scene) {
  return out << scene.name;
}

inline constexpr PlacementScene kPlacementScenes[] = {
    {"centred", 60, 0, 0, 5, 0, 0, 0, 2},
    {"moved right and up", 60, 0, 0, 5, 1.5, 0.5, 0, 2},
    {"nearer and down left", 60, 0, 0, 5, -0.5, -0.25, 2, 1},
    {"camera moved, wide angle", 90, 1, 1, 6, 0, 0, 0, 2},
    {"orthographic", -60, 0, 0, 50, 20, -10, 0, 20},
};

inline constexpr int kPlacementWidth = 320;
inline constexpr int kPlacementHeight = 240;
inline constexpr double kNear = 1;
inline constexpr double kFar = 1000;

// Where the square's edges fall on the screen (pixels, y down), worked out by a pinhole
// camera: at depth d a unit spans half the screen height / (d x tan(half the angle)); an
// orthographic box is 100 near-distances x tan(half the angle) high at every depth.
struct ScreenRectangle {
  double left, top, right, bottom;
};
inline ScreenRectangle ExpectedPlacement(const PlacementScene& s) {
  const double half = std::tan(std::fabs(s.fieldOfView) * 3.14159265358979 / 360);
  const double reach = s.fieldOfView > 0 ? (s.eyeZ - s.z) * half : kNear * 100 * half;
  const double pixelsPerUnit = (kPlacementHeight / 2) / reach;
  const double cx = kPlacementWidth / 2 + (s.x - s.eyeX) * pixelsPerUnit;
  const double cy = kPlacementHeight / 2 - (s.y - s.eyeY) * pixelsPerUnit;
  const double h = s.edge / 2 * pixelsPerUnit;
  return {cx - h, cy - h, cx + h, cy + h};
}

// Switches to 3D and draws the scene's square in slot n (the frame's buffers are the caller's
// to clear).
inline void DrawPlacementScene(const PlacementScene& s, int slot) {
  CmdStart3D(kNear, kFar, s.fieldOfView);
  CmdSetCamera(s.eyeX, s.eyeY, s.eyeZ, s.eyeX, s.eyeY, 0);
  const double h = s.edge / 2;
  CmdObjectStart(slot);
  for (auto [x, y] : {std::pair{-h, -h}, {h, -h}, {-h, h}, {h, h}}) {
    CmdObjectAddVertex(x, y, 0, 0, 0, 0x0000FF);
  }
  CmdObjectEnd();
  CmdTransformTranslate(s.x, s.y, s.z);
  CmdDrawObject(slot, 0);
}

// The pixels drawn: their bounds (inclusive) and their centre.
struct LitArea {
  int count = 0;
  int left = kPlacementWidth, top = kPlacementHeight, right = -1, bottom = -1;
  double centreX = 0, centreY = 0;
};
template <class IsLit>
LitArea MeasureLitArea(IsLit isLit) {
  LitArea area;
  double sumX = 0, sumY = 0;
  for (int y = 0; y < kPlacementHeight; ++y) {
    for (int x = 0; x < kPlacementWidth; ++x) {
      if (!isLit(x, y)) continue;
      ++area.count;
      sumX += x + 0.5;
      sumY += y + 0.5;
      area.left = std::min(area.left, x);
      area.top = std::min(area.top, y);
      area.right = std::max(area.right, x);
      area.bottom = std::max(area.bottom, y);
    }
  }
  if (area.count > 0) {
    area.centreX = sumX / area.count;
    area.centreY = sumY / area.count;
  }
  return area;
}

// The drawn pixels' outer edges lie within a pixel of the rectangle's edges (rasterisers differ
// in the pixels an edge only just reaches), their centre within half a pixel of its centre.
inline void ExpectPlacedAt(const LitArea& area, const ScreenRectangle& expected) {
  ASSERT_GT(area.count, 0);
  EXPECT_NEAR(area.left, expected.left, 1.0);
  EXPECT_NEAR(area.right + 1, expected.right, 1.0);
  EXPECT_NEAR(area.top, expected.top, 1.0);
  EXPECT_NEAR(area.bottom + 1, expected.bottom, 1.0);
  EXPECT_NEAR(area.centreX, (expected.left + expected.right) / 2, 0.5);
  EXPECT_NEAR(area.centreY, (expected.top + expected.bottom) / 2, 0.5);
}
