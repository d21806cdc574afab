// World/window projection with given viewport and matrices.
#include "gfx3d/screen_projection.h"

#include <gtest/gtest.h>

#include "frustum_matrix.h"

namespace {

// A camera at (0, 0, 10) looking at the origin.
Matrix4 CameraView() {
  // Element 14 is the z translation in column-major order, so -10 moves every world point 10 units
  // along -z, placing the eye at (0, 0, 10) looking toward the origin.
  Matrix4 m = IdentityMatrix();
  m[14] = -10;
  return m;
}

const GLViewport kViewport{0, 0, 320, 240};
// The frustum has half-widths 0.4 and 0.3, a 4:3 ratio like the 320 x 240 viewport, with near 1
// and far 100.
const Matrix4 kProjection = FrustumMatrix(-0.4f, 0.4f, -0.3f, 0.3f, 1, 100);

TEST(ScreenProjection, TheCameraTargetLandsInTheMiddle) {
  WindowPoint point;
  // The origin lies on the view axis, so it projects to the viewport centre (160, 120) with a
  // depth strictly between 0 and 1.
  ASSERT_TRUE(ProjectToWindow({0, 0, 0}, kViewport, kProjection, CameraView(), &point));
  EXPECT_FLOAT_EQ(point.x, 160);
  EXPECT_FLOAT_EQ(point.y, 120);
  EXPECT_GT(point.depth, 0.0f);
  EXPECT_LT(point.depth, 1.0f);
}

TEST(ScreenProjection, ScreenYGrowsDownwards) {
  WindowPoint point;
  // A point above and right of the axis gets a larger x but a smaller y, because the returned y
  // counts down from the top.
  ASSERT_TRUE(ProjectToWindow({1, 1, 0}, kViewport, kProjection, CameraView(), &point));
  EXPECT_GT(point.x, 160.0f);
  EXPECT_LT(point.y, 120.0f);
}

TEST(ScreenProjection, RoundTripsThroughTheWindow) {
  const GLViewport offset{16, 8, 200, 100};
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1.5f, -0.7f, 2}, Vector3{-3, 2, -20}}) {
    for (const GLViewport& viewport : {kViewport, offset}) {
      WindowPoint point;
      ASSERT_TRUE(ProjectToWindow(p, viewport, kProjection, CameraView(), &point));
      // The window's y counts from the bottom: flip the screen y back.
      const float windowY = float(viewport.height) - point.y;
      Vector3 back;
      ASSERT_TRUE(UnprojectFromWindow(point.x, windowY, point.depth, viewport, kProjection,
                                      CameraView(), &back));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
      EXPECT_NEAR(back.z, p.z, 1e-2);
    }
  }
}

TEST(ScreenProjection, ZeroWIsNotProjectedAndLeavesTheOutputs) {
  // A point in the eye's plane has w = 0 under a perspective projection.
  WindowPoint point{1, 2, 3};
  // (0, 0, 10) is the eye itself, so its eye-space z and w are 0. The call returns false and
  // leaves all three outputs untouched.
  EXPECT_FALSE(ProjectToWindow({0, 0, 10}, kViewport, kProjection, CameraView(), &point));
  EXPECT_EQ(point.x, 1.0f);
  EXPECT_EQ(point.y, 2.0f);
  EXPECT_EQ(point.depth, 3.0f);
}

TEST(ScreenProjection, AnEmptyViewportUnprojectsNothing) {
  Vector3 out{1, 2, 3};
  // A viewport of zero width or zero height makes unprojection fail and leaves the output as it
  // was.
  for (const GLViewport& viewport : {GLViewport{0, 0, 0, 240}, GLViewport{0, 0, 320, 0}}) {
    EXPECT_FALSE(UnprojectFromWindow(10, 10, 0.5f, viewport, kProjection, CameraView(), &out));
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.z, 3.0f);
  }
}

TEST(ScreenProjection, ASingularProductIsTakenAsTheIdentity) {
  Vector3 out;
  // Multiplying by Matrix4{} gives a singular product, so the identity stands in and normalised
  // coordinates come straight back: x = 2×240/320 − 1 = 0.5, y = 2×180/240 − 1 = 0.5, z = 2×0.75 −
  // 1 = 0.5.
  ASSERT_TRUE(UnprojectFromWindow(240, 180, 0.75f, kViewport, Matrix4{}, CameraView(), &out));
  EXPECT_FLOAT_EQ(out.x, 0.5f);  // normalised coordinates straight through
  EXPECT_FLOAT_EQ(out.y, 0.5f);
  EXPECT_FLOAT_EQ(out.z, 0.5f);
}

TEST(InverseOrIdentity, InvertsAGeneralMatrix) {
  const Matrix4 m = kProjection * CameraView();
  // Here the matrix is invertible, so the matrix times its inverse must match the identity to 1e-5
  // in each of the 16 elements.
  const Matrix4 product = m * InverseOrIdentity(m);
  const Matrix4 identity = IdentityMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity[i], 1e-5) << i;
}

}  // namespace
