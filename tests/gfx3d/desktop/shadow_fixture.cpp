/*
 * Builds a Rainbows3D on the test device for each test and publishes it through gRainbows3D. It
 * also puts GL into a fixed perspective view and reads the stencil buffer back, either to count
 * marked pixels or to judge them against a projected polygon. LookDownMinusZ and ShownAt share
 * kAspect, so the frustum and the pixel mapping agree. CompareStencil relies on DistanceInside to
 * leave pixels near the outline unjudged.
 */
#include "shadow_fixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "devices/desktop/read_back.h"

namespace {

constexpr float kAspect = 0.75f;
// Pixels whose centre lies within 1.5 pixels of the outline are not judged, so rounding at
// rasterised edges cannot count as a mismatch.
constexpr float kJudgedDistance = 1.5f;

// The distance of the point inside the convex polygon (negative outside).
float DistanceInside(const std::vector<ScreenPoint>& polygon, float x, float y) {
  // Twice the signed area: positive for counter-clockwise corners with y up, and turn makes inside
  // distances positive for either winding. For (0,0),(1,0),(1,1),(0,1) the sum is 2, turn is 1,
  // and the point (0.5,0.5) is 0.5 from the first edge.
  float area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const float turn = area > 0 ? 1.0f : -1.0f;
  // The smallest signed distance to any edge's line; for a convex polygon it is positive only
  // inside. An empty polygon skips the loop and returns 1e9, so every pixel counts as inside.
  float nearest = 1e9f;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float side = turn * (ex * (y - a.y) - ey * (x - a.x)) / std::hypot(ex, ey);
    nearest = std::min(nearest, side);
  }
  return nearest;
}

}  // namespace

void ShadowTest::SetUp() {
  DrawingTest::SetUp();
  renderer_ = std::make_unique<Rainbows3D>(device_.get());
  // Set after the renderer exists, so code reaching it through the global sees this test's
  // renderer.
  gRainbows3D = renderer_.get();
}

void ShadowTest::TearDown() {
  // Cleared before the renderer is destroyed, so the global never points at a freed renderer.
  gRainbows3D = nullptr;
  renderer_.reset();
  DrawingTest::TearDown();
}

void ShadowTest::LookDownMinusZ() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // With the near plane at 1, a point shows at x / -z across and y / (-z * kAspect) up, which is
  // what ShownAt computes.
  glFrustum(-1, 1, -kAspect, kAspect, 1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Colour is left alone; tests that need a known picture clear it themselves.
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

ScreenPoint ShadowTest::ShownAt(Vector3 p) {
  // For example (1, 0.75, -2) maps to 0.75 * kWidth across and 0.75 * kHeight up.
  return {(p.x / -p.z + 1) * 0.5f * kWidth, (p.y / (-p.z * kAspect) + 1) * 0.5f * kHeight};
}

void ShadowTest::DrawPlane(float z, int32_t colour) {
  // The colour is 0xBBGGRR, so the low byte is red.
  glColor3ub(GLubyte(colour), GLubyte(colour >> 8), GLubyte(colour >> 16));
  // Half the side is twice the distance, wider than the view's half-width -z at that depth, so the
  // quad covers the whole view.
  const float side = -z * 2;
  glBegin(GL_QUADS);
  glVertex3f(-side, -side, z);
  glVertex3f(side, -side, z);
  glVertex3f(side, side, z);
  glVertex3f(-side, side, z);
  glEnd();
  // White is restored so later drawing is not tinted by the plane's colour.
  glColor4f(1, 1, 1, 1);
}

std::vector<uint8_t> ShadowTest::ReadStencil() {
  std::vector<uint8_t> stencil(size_t(kWidth) * kHeight);
  ReadFrameBytes(0, 0, kWidth, kHeight, GL_STENCIL_INDEX, stencil.data());
  return stencil;
}

int ShadowTest::CountedPixels() {
  const std::vector<uint8_t> stencil = ReadStencil();
  return int(stencil.size()) - int(std::count(stencil.begin(), stencil.end(), uint8_t{0}));
}

ShadowTest::StencilMismatches ShadowTest::CompareStencil(const std::vector<ScreenPoint>& polygon,
                                                        int inside) {
  const std::vector<uint8_t> stencil = ReadStencil();
  StencilMismatches mismatches;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The polygon is tested at pixel centres, half a pixel in from the corner.
      const float distance = DistanceInside(polygon, float(x) + 0.5f, float(y) + 0.5f);
      const int value = stencil[size_t(y) * kWidth + size_t(x)];
      if (distance > kJudgedDistance) {
        // judgedInside lets a test check that enough pixels were judged for an empty stencil not
        // to pass.
        ++mismatches.judgedInside;
        if (value != inside) ++mismatches.inside;
      } else if (distance < -kJudgedDistance && value != 0) {
        ++mismatches.outside;
      }
    }
  }
  return mismatches;
}

void ShadowTest::MarkStencil(int x, int y, int width, int height, int value) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  // The scissor limits the clear to the rectangle. The clear value goes back to 0, and the scissor
  // is turned off, so later stencil clears zero the whole buffer.
  glClearStencil(value);
  glClear(GL_STENCIL_BUFFER_BIT);
  glClearStencil(0);
  glDisable(GL_SCISSOR_TEST);
}
