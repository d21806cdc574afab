// Frame selection, blending, culling and the working vertices of drawn parts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gfx3d/mesh_drawing.h"
#include "gfx3d/rainbows3d.h"
#include "object_fixtures.h"

namespace {

TEST(FrameSelection, DisplayListObjectsShowOneFrameWithinTheirFrames) {
  struct Case {
    int a, b;
    float t;
    int frames, expected;
  };
  const Case cases[] = {
      {2, 5, 0, 8, 2},   {2, 5, 1, 8, 5},   {2, 5, 0.5f, 8, 3},  {5, 1, 0.5f, 8, 3},
      {9, 9, 0, 8, 7},   {-3, -3, 0, 8, 0}, {0, 4, 0.99f, 8, 3}, {3, 3, 0, 0, 0},
      {INT32_MIN, INT32_MAX, 1, 8, 7},     {1, 4, std::numeric_limits<float>::quiet_NaN(), 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimpleFrameIndex(c.a, c.b, c.t, c.frames), c.expected) << c.a << " " << c.b << " " << c.t;
  }
}

TEST(FrameSelection, BlendsRunFromFrameXTowardsFrameY) {
  struct Case {
    int a, b;
    float t;
    bool interpolate;
    int x, y;
    float weight;
  };
  const Case cases[] = {
      // Without the flag the factor is the weight between a and b.
      {2, 5, 0, false, 2, 5, 0},
      {2, 5, 1, false, 2, 5, 1},
      {2, 5, 0.5f, false, 2, 5, 0.5f},
      // With it, position 1.2 lies between frames 1 and 2.
      {0, 4, 0.3f, true, 2, 1, 0.8f},
      // 1.25 and -0.25 act as 0.25: position 1, frame 1 wholly.
      {0, 4, 1.25f, true, 2, 1, 1.0f},
      {0, 4, -0.25f, true, 2, 1, 1.0f},
      // a > b at a whole position shows that frame.
      {4, 0, 0.25f, true, 3, 4, 0},
      {4, 0, 0.3f, true, 2, 3, 0.8f},
      {3, 3, 0.7f, true, 3, 3, 0},
      // Frames beyond the part are its last, negative ones frame 0.
      {10, 12, 0, false, 7, 7, 0},
      {-2, 1, 0.5f, false, 0, 1, 0.5f},
  };
  for (const Case& c : cases) {
    const FrameBlend blend = SelectBlendFrames(c.a, c.b, c.t, c.interpolate, 8);
    EXPECT_EQ(blend.x, c.x) << c.a << " " << c.b << " " << c.t;
    EXPECT_EQ(blend.y, c.y) << c.a << " " << c.b << " " << c.t;
    EXPECT_NEAR(blend.weight, c.weight, 1e-5) << c.a << " " << c.b << " " << c.t;
  }
  // The blended position is the one the factor asks for: 1.2 for (0, 4, 0.3) and 1.25 too.
  for (float t : {0.3f, 1.3f}) {
    const FrameBlend blend = SelectBlendFrames(0, 4, t, true, 8);
    EXPECT_NEAR(float(blend.x) + blend.weight * float(blend.y - blend.x), 1.2f, 1e-5) << t;
  }
  const FrameBlend odd = SelectBlendFrames(0, 4, std::numeric_limits<float>::infinity(), true, 8);
  EXPECT_EQ(odd.y, 0);
}

class PartCulling : public testing::Test {
 protected:
  // A frustum that only bounds x: inside while -10 < x < 10; the other planes never reject.
  void SetUp() override {
    planes_[0] = {-1, 0, 0, 10};
    planes_[1] = {1, 0, 0, 10};
    for (int i = 2; i < 6; ++i) planes_[i] = {0, 0, 0, 1000};
    frame_.radius = 1;
  }
  Plane planes_[6];
  MeshFrame frame_;
};

TEST_F(PartCulling, ASphereWhollyBehindAPlaneIsOutside) {
  Matrix4 at = IdentityMatrix();
  for (float x : {0.0f, 10.5f, -10.5f}) {
    at[12] = x;
    EXPECT_FALSE(SphereOutsidePlanes(frame_, at, planes_)) << x;
  }
  at[12] = 11.0f;  // touching from outside
  EXPECT_TRUE(SphereOutsidePlanes(frame_, at, planes_));
  at[12] = -12.0f;
  EXPECT_TRUE(SphereOutsidePlanes(frame_, at, planes_));
  frame_.centre[0] = 3;  // the frame's own centre is placed too
  at[12] = 8.0f;
  EXPECT_TRUE(SphereOutsidePlanes(frame_, at, planes_));
  at[12] = 7.5f;
  EXPECT_FALSE(SphereOutsidePlanes(frame_, at, planes_));
}

TEST_F(PartCulling, TheSmallestScaleOfTheTransformScalesTheRadius) {
  Matrix4 scaled = IdentityMatrix();
  scaled[0] = scaled[5] = scaled[10] = 3;
  scaled[12] = 12.5f;
  EXPECT_FALSE(SphereOutsidePlanes(frame_, scaled, planes_));  // radius 3 reaches x = 9.5
  scaled[5] = 0.5f;  // the smallest column length counts
  EXPECT_TRUE(SphereOutsidePlanes(frame_, scaled, planes_));
}

TEST(DrawVertices, BlendingMovesPositionsAndNormalsAndTheOffsetStaysWhereItWasSet) {
  MeshObjectX part = PackedPart({SquareStrip(0), SquareStrip(0)});
  part.Build();
  for (int f = 0; f < 2; ++f) {
    for (MeshVertex& vertex : part.frames[f].triangles) {
      vertex.z = f == 0 ? 0.0f : 4.0f;
      vertex.nx = vertex.ny = 0;
      vertex.nz = float(f);
    }
  }
  const FrameBlend blend{0, 1, 0.25f};
  for (int draw = 0; draw < 3; ++draw) RefreshDrawVertices(part, blend, PartLight(), 0.5f, -0.25f);
  const MeshVertex& vertex = part.drawVertices[1];
  EXPECT_FLOAT_EQ(vertex.z, 1.0f);
  EXPECT_FLOAT_EQ(vertex.nz, 0.25f);
  EXPECT_FLOAT_EQ(vertex.u, part.frames[0].triangles[1].u + 0.5f);
  EXPECT_FLOAT_EQ(vertex.v, part.frames[0].triangles[1].v - 0.25f);

  // A frame with fewer triangles than the working vertices is blended where it has some.
  part.frames[1].triangles.SetCount(3);
  part.drawVertices[5].z = 9;
  RefreshDrawVertices(part, blend, PartLight(), 0, 0);
  EXPECT_FLOAT_EQ(part.drawVertices[2].z, 1.0f);
  EXPECT_EQ(part.drawVertices[5].z, 9.0f);
}

TEST(DrawVertices, TheShadowLightWritesLightVectorsOrRampCoordinates) {
  MeshObjectX part = PackedPart({SquareStrip(0)});
  part.Build();
  for (MeshVertex& vertex : part.frames[0].triangles) {
    const float normal[3] = {0, 0, 1}, tangent[3] = {1, 0, 0}, binormal[3] = {0, 1, 0};
    vertex.nx = normal[0];
    vertex.ny = normal[1];
    vertex.nz = normal[2];
    for (int i = 0; i < 3; ++i) {
      vertex.tangent[i] = tangent[i];
      vertex.binormal[i] = binormal[i];
    }
  }
  PartLight bump;
  bump.kind = ShadowLightKind::BumpMapping;
  bump.position = {0, 0, 100};  // straight above the square
  RefreshDrawVertices(part, FrameBlend(), bump, 0, 0);
  const MeshVertex& lit = part.drawVertices[0];
  EXPECT_NEAR(lit.lightVector[0], 0.5f, 1e-3);
  EXPECT_NEAR(lit.lightVector[1], 0.5f, 1e-3);
  EXPECT_NEAR(lit.lightVector[2], 1.0f, 1e-3);

  PartLight cel;
  cel.kind = ShadowLightKind::CelShading;
  cel.position = {0, 0, -100};  // below: the direction agrees with position - normal
  cel.rampScale = 0.25f;
  RefreshDrawVertices(part, FrameBlend(), cel, 0, 0);
  const MeshVertex& shaded = part.drawVertices[0];
  EXPECT_FLOAT_EQ(shaded.binormal[1], (float(shaded.paletteIndex) + 0.5f) * 0.25f);
  EXPECT_FLOAT_EQ(shaded.binormal[0], 0.95f);  // kept within 0.05 .. 0.95
}

// The outline keeps about its size on the screen: it grows with the camera's distance and the
// projection's angle, and a scaled placement divides it by the squared mean scale once for
// every transform level up to the current one.
TEST(CelOutline, TheWidthFollowsTheDistanceTheAngleAndTheScale) {
  MeshFrame frame;
  frame.centre[0] = 1;
  Matrix4 doubled = IdentityMatrix();
  MultiplyScaling(doubled, {2, 2, 2});
  Matrix4 stretched = IdentityMatrix();
  MultiplyScaling(stretched, {1, 2, 3});  // mean scale 2
  struct Case {
    Vector3 camera;
    float tangent;
    const Matrix4* placement;
    int level;
    float width;
  };
  const Matrix4 identity = IdentityMatrix();
  for (const Case& c : {Case{{1, 0, 10}, 2, &identity, 0, 0.06f},
                        Case{{1, 0, 10}, 2, &identity, 3, 0.06f},
                        Case{{1, 0, 10}, 2, &doubled, 0, 0.015f},
                        Case{{1, 0, 10}, 2, &doubled, 2, 0.06f / 64},
                        Case{{1, 0, 10}, 2, &stretched, 0, 0.015f},
                        Case{{1, 0, 0}, 2, &identity, 0, 0}}) {
    EXPECT_FLOAT_EQ(CelOutlineWidth(c.camera, frame, c.tangent, *c.placement, c.level), c.width)
        << c.camera.z << " " << c.level;
  }
}

}  // namespace
