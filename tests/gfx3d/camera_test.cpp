#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frustum_matrix.h"
#include "gfx3d/rainbows3d.h"

namespace {

class FrustumTest : public testing::Test {
 protected:
  // Camera at the origin looking down -z; near 1, far 3, 90 degrees wide and high.
  void SetUp() override {
    renderer_ = std::make_unique<Rainbows3D>(nullptr);
    renderer_->SetFrustumFromMatrices(FrustumMatrix(-1, 1, -1, 1, 1, 3), IdentityMatrix());
  }
  std::unique_ptr<Rainbows3D> renderer_;
};

TEST_F(FrustumTest, PlanesAreUnitLengthInTheirOrder) {
  const Plane& nearPlane = renderer_->frustumPlanes[Rainbows3D::kNear];
  EXPECT_FLOAT_EQ(nearPlane.c, -1);
  EXPECT_FLOAT_EQ(nearPlane.d, -1);
  const Plane& farPlane = renderer_->frustumPlanes[Rainbows3D::kFar];
  EXPECT_FLOAT_EQ(farPlane.c, 1);
  EXPECT_FLOAT_EQ(farPlane.d, 3);
  const Plane& right = renderer_->frustumPlanes[Rainbows3D::kRight];
  EXPECT_NEAR(right.a, -0.70710678, 1e-6);  // x <= -z inside
  EXPECT_NEAR(right.c, -0.70710678, 1e-6);
  EXPECT_NEAR(renderer_->frustumPlanes[Rainbows3D::kTop].b, -0.70710678, 1e-6);
  EXPECT_NEAR(renderer_->frustumPlanes[Rainbows3D::kLeft].a, 0.70710678, 1e-6);
  EXPECT_NEAR(renderer_->frustumPlanes[Rainbows3D::kBottom].b, 0.70710678, 1e-6);
}

TEST_F(FrustumTest, SpheresInsidePartlyInsideAndOutside) {
  struct Case {
    Vector3 centre;
    float radius;
    int inside;
  } cases[] = {
      {{0, 0, -2}, 0.1f, 1},   // in the middle
      {{0, 0, -0.5f}, 1, 1},   // reaches through the near plane
      {{0, 0, 2}, 1, 0},       // behind the camera: the near plane rejects it
      {{0, 0, -3.5f}, 1, 1},   // reaches back through the far plane
      {{0, 0, -5}, 1, 0},      // beyond the far plane
      {{10, 0, -2}, 1, 0},     // to the right
      {{-10, 0, -2}, 1, 0},    // to the left
      {{0, 10, -2}, 1, 0},     // above
      {{0, -10, -2}, 1, 0},    // below
      {{0, 0, 0}, 1, 0},       // touches the near plane from outside
      {{0, 0, -4}, 1, 0},      // touches the far plane from outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderer_->SphereInFrustum(c.centre, c.radius), c.inside)
        << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  }
}

TEST_F(FrustumTest, TheViewMatrixMovesThePlanes) {
  Matrix4 view = IdentityMatrix();
  view[14] = -10;  // camera at z = 10
  renderer_->SetFrustumFromMatrices(FrustumMatrix(-1, 1, -1, 1, 1, 3), view);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, 8}, 0.1f), 1);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -2}, 0.1f), 0);
}

TEST(Frustum, ADegenerateProjectionGivesFinitePlanes) {
  // A field of view of exactly 0 gives a box without width or height.
  Matrix4 flat;
  flat[10] = 1;
  const auto renderer = std::make_unique<Rainbows3D>(nullptr);
  renderer->SetFrustumFromMatrices(flat, IdentityMatrix());
  for (const Plane& plane : renderer->frustumPlanes) {
    EXPECT_TRUE(std::isfinite(plane.a) && std::isfinite(plane.b) && std::isfinite(plane.c) &&
                std::isfinite(plane.d));
  }
  EXPECT_EQ(renderer->SphereInFrustum({0, 0, 0}, 1), 1);
}

TEST(LookAt, LookingDownMinusZIsTheIdentityRotation) {
  const Matrix4 m = LookAtRotation({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  const Matrix4 identity = IdentityMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], identity[i]) << i;
}

TEST(LookAt, RowsAreTheCameraFrame) {
  // Looking from +x to the origin: the camera's z row is +x, its x row -z.
  const Matrix4 m = LookAtRotation({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
  float row[4];
  m.Row(2, row);
  EXPECT_FLOAT_EQ(row[0], 1);
  m.Row(0, row);
  EXPECT_FLOAT_EQ(row[2], -1);
  m.Row(1, row);
  EXPECT_FLOAT_EQ(row[1], 1);
}

TEST(LookAt, AnEyeOnTheTargetGivesZeroRowsNotNaN) {
  const Matrix4 m = LookAtRotation({1, 1, 1}, {1, 1, 1}, {0, 1, 0});
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(std::isnan(m[i])) << i;
  float row[4];
  m.Row(2, row);
  EXPECT_EQ(row[0], 0.0f);
  EXPECT_EQ(row[1], 0.0f);
  EXPECT_EQ(row[2], 0.0f);
}

}  // namespace
