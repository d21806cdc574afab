/*
 * ComputeProjection takes near and far distances, a field of view in degrees, a viewport's x, y,
 * width and height, and the screen height, and returns a ProjectionSetup. For perspective, top =
 * near × tan(fov/2), right = top × width/height, and the viewport's y is flipped to count from the
 * bottom. A field of view of zero or below gives an orthographic box. TangentPolynomial is checked
 * against std::tan.
 */
#include "gfx3d/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Radians per degree.
constexpr double kDegree = 3.14159265358979 / 180;

TEST(Projection, PerspectiveInAFullScreenViewport) {
  // With near 1 and fov 60: top = tan 30° ≈ 0.577, and right = 0.577 × 320/240 ≈ 0.770.
  const ProjectionSetup setup = ComputeProjection(1, 1000, 60, 0, 0, 320, 240, 240);
  EXPECT_EQ(setup.viewportX, 0);
  EXPECT_EQ(setup.viewportY, 0);
  EXPECT_EQ(setup.viewportWidth, 320);
  EXPECT_EQ(setup.viewportHeight, 240);
  EXPECT_FALSE(setup.orthographic);
  EXPECT_NEAR(setup.top, std::tan(30 * kDegree), 1e-5);
  EXPECT_FLOAT_EQ(setup.bottom, -setup.top);
  EXPECT_FLOAT_EQ(setup.right, setup.top * 4 / 3);
  EXPECT_FLOAT_EQ(setup.left, -setup.right);
  EXPECT_FLOAT_EQ(setup.nearPlane, 1);
  EXPECT_FLOAT_EQ(setup.farPlane, 1000);
  // fovTangent is tan of the field of view plus 5 degrees: 60 + 5 = 65.
  EXPECT_NEAR(setup.fovTangent, std::tan(65 * kDegree), 1e-5);
}

TEST(Projection, TheBoxScalesWithTheNearDistance) {
  // Near 2 and fov 90 give top = 2 × tan 45° = 2. A square viewport keeps right equal to top.
  const ProjectionSetup setup = ComputeProjection(2, 50, 90, 0, 0, 100, 100, 240);
  EXPECT_NEAR(setup.top, 2 * std::tan(45 * kDegree), 2e-5);
  EXPECT_FLOAT_EQ(setup.right, setup.top);
}

// From 84 degrees up, 84 + 5 already reaches 89, and the angle stays there for wider views. The
// case at 40 gives 45 degrees.
TEST(Projection, TheTangentOfTheFieldOfViewStopsAt89Degrees) {
  const double tan89 = std::tan(89 * kDegree);
  for (float fov : {84.0f, 85.0f, 120.0f, 179.0f}) {
    EXPECT_NEAR(ComputeProjection(1, 10, fov, 0, 0, 320, 240, 240).fovTangent, tan89, 1e-3) << fov;
  }
  EXPECT_NEAR(ComputeProjection(1, 10, 40, 0, 0, 320, 240, 240).fovTangent, std::tan(45 * kDegree), 1e-6);
}

TEST(Projection, ANegativeFieldOfViewGivesAnOrthographicBox) {
  const ProjectionSetup setup = ComputeProjection(1, 1000, -60, 0, 0, 320, 240, 240);
  EXPECT_TRUE(setup.orthographic);
  // The orthographic box is 100 near-distances × tan(30°) ≈ 57.7 high.
  EXPECT_NEAR(setup.top, 100 * std::tan(30 * kDegree), 1e-3);
  EXPECT_FLOAT_EQ(setup.bottom, -setup.top);
  EXPECT_FLOAT_EQ(setup.right, setup.top * 4 / 3);
  EXPECT_NEAR(setup.fovTangent, std::tan(89 * kDegree), 1e-3);
}

TEST(Projection, AFieldOfViewOfZeroIsAnOrthographicBoxWithoutHeight) {
  // tan 0 = 0, so the box has no height or width.
  const ProjectionSetup setup = ComputeProjection(1, 1000, 0, 0, 0, 320, 240, 240);
  EXPECT_TRUE(setup.orthographic);
  EXPECT_EQ(setup.top, 0.0f);
  EXPECT_EQ(setup.right, 0.0f);
}

TEST(Projection, TheViewportOriginMovesToTheBottomLeft) {
  // The viewport's y is taken from the bottom: 240 − 20 − 50 = 170.
  const ProjectionSetup setup = ComputeProjection(1, 1000, 60, 10, 20, 100, 50, 240);
  EXPECT_EQ(setup.viewportX, 10);
  EXPECT_EQ(setup.viewportY, 170);
  EXPECT_EQ(setup.viewportWidth, 100);
  EXPECT_EQ(setup.viewportHeight, 50);
  EXPECT_FLOAT_EQ(setup.right, setup.top * 2);  // aspect 100 / 50
}

TEST(Projection, AViewportWithoutHeightKeepsTheBoxFinite) {
  // With a height of zero the aspect is taken as 1, and viewportY = 240 − 0 − 0.
  const ProjectionSetup setup = ComputeProjection(1, 1000, 60, 0, 0, 320, 0, 240);
  EXPECT_TRUE(std::isfinite(setup.right));
  EXPECT_FLOAT_EQ(setup.right, setup.top);  // aspect 1
  EXPECT_EQ(setup.viewportY, 240);
}

TEST(Projection, ThePolynomialTangentFollowsTheLibraryTangent) {
  for (double degrees : {1.0, 15.0, 30.0, 45.0}) {
    const double h = degrees * kDegree;
    // The tolerance is relative (2e-5 of the true value) plus 1e-7, for angles from 1° to 45°.
    EXPECT_NEAR(TangentPolynomial(float(h)), std::tan(h), 2e-5 * std::tan(h) + 1e-7) << degrees;
  }
}

}  // namespace
