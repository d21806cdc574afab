// Collision and picking of object slots under the transform stack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gfx3d/rainbows3d.h"

namespace {

// The twelve triangles of a cube of edge 1 centred at the origin.
MeshFrame CubeFrame() {
  const Vector3 corner[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                             {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                             {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  MeshFrame frame;
  auto add = [&frame, &corner](int i) {
    MeshVertex vertex;
    vertex.x = corner[i].x;
    vertex.y = corner[i].y;
    vertex.z = corner[i].z;
    frame.triangles.Append(vertex);
  };
  for (const auto& face : faces) {
    for (int i : {face[0], face[1], face[2], face[0], face[2], face[3]}) add(i);
  }
  frame.radius = std::sqrt(0.75f);
  return frame;
}

class ObjectCollisionTest : public testing::Test {
 protected:
  static constexpr int kCube = 7;

  void SetUp() override {
    renderer_ = std::make_unique<Rainbows3D>(nullptr);
    renderer_->ResetTransformStack();  // level 0 with the identity, as the switch to 3D leaves it
    MeshObjectX part;
    part.frames.Append(CubeFrame());
    renderer_->slots[kCube].parts.Append(part);
    renderer_->slots[kCube].present = 1;
  }

  std::unique_ptr<Rainbows3D> renderer_;
};

TEST_F(ObjectCollisionTest, BoxAtTheCentreHitsAndBoxFarAwayMisses) {
  Rainbows3D& r = *renderer_;
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}), 1);
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {5, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}), 0);
  // A small box touching the +x face from outside.
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {0.6f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 1);
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {0.7f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 0);
}

TEST_F(ObjectCollisionTest, BoxInsideTheCubeTouchingNoFaceMisses) {
  // Only the surface is tested, so a small box floating inside touches no triangle.
  EXPECT_EQ(renderer_->ObjectHitsBox(kCube, 0, {0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 0);
}

TEST_F(ObjectCollisionTest, PointBoxInAFacePlaneOutsideTheFaceMisses) {
  // A zero-size box in the plane z = 0.5 but beyond the top face's edge, still inside the
  // bounding sphere: the plane alone must not make it a hit.
  EXPECT_EQ(renderer_->ObjectHitsBox(kCube, 0, {0.6f, 0.3f, 0.5f}, {}, {}, {}), 0);
  EXPECT_EQ(renderer_->ObjectHitsBox(kCube, 0, {0.2f, 0.2f, 0.5f}, {}, {}, {}), 1);
}

TEST_F(ObjectCollisionTest, SpheresAgainstTheCube) {
  Rainbows3D& r = *renderer_;
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 0}, 2), 1);      // contains it: the first-vertex rule
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 0.9f}, 0.5f), 1);  // crosses the top face
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 1.1f}, 0.5f), 0);
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 0}, 0.2f), 0);   // floating inside
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {9, 9, 9}, 1), 0);      // rejected by the bounding sphere
}

TEST_F(ObjectCollisionTest, RaysGiveTheNearestHitAheadElseBehind) {
  Rainbows3D& r = *renderer_;
  EXPECT_FLOAT_EQ(r.RayHitObject(kCube, 0, {0.1f, 0.2f, 5}, {0, 0, -3}), 4.5f);
  EXPECT_FLOAT_EQ(r.RayHitObject(kCube, 0, {0.1f, 0.2f, -5}, {0, 0, -1}), -4.5f);
  EXPECT_FLOAT_EQ(r.RayHitObject(kCube, 0, {0.1f, 0.2f, 0}, {0, 0, 1}), 0.5f);  // from inside
  EXPECT_EQ(r.RayHitObject(kCube, 0, {3, 3, 5}, {0, 0, -1}), 0.0f);           // misses
  EXPECT_EQ(r.RayHitObject(kCube, 0, {0.1f, 0.2f, 5}, {0, 0, 0}), 0.0f);      // no direction
}

TEST_F(ObjectCollisionTest, ConesAgainstTheCube) {
  Rainbows3D& r = *renderer_;
  EXPECT_EQ(r.ConeHitsObject(kCube, 0, {0, 0, 5}, {0, 0, -1}, 10), 1.0f);
  EXPECT_EQ(r.ConeHitsObject(kCube, 0, {0, 0, 5}, {0, 0, 1}, 10), 0.0f);     // pointing away
  EXPECT_EQ(r.ConeHitsObject(kCube, 0, {3, 0, 5}, {0, 0, -1}, 10), 0.0f);    // beside it
  EXPECT_EQ(r.ConeHitsObject(kCube, 0, {3, 0, 5}, {0, 0, -1}, 40), 1.0f);    // wide enough
}

TEST_F(ObjectCollisionTest, TheCurrentLevelPlacesTheObject) {
  Rainbows3D& r = *renderer_;
  r.TransformTranslate({10, 0, 0});
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {10, 0, 0.9f}, 0.5f), 1);
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 0.9f}, 0.5f), 0);
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {10.6f, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 1);
  EXPECT_FLOAT_EQ(r.RayHitObject(kCube, 0, {10.1f, 0.2f, 5}, {0, 0, -1}), 4.5f);
  r.TransformPush();
  r.TransformRotate(45, {0, 0, 1});  // an edge of the cube now reaches sqrt(0.5) along x
  EXPECT_NEAR(r.RayHitObject(kCube, 0, {15, 0.1f, 0}, {-1, 0, 0}), 15 - (10 + std::sqrt(0.5f) - 0.1f),
              1e-4);
  EXPECT_EQ(r.ObjectHitsBox(kCube, 0, {10.7f, 0, 0}, {0.02f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.02f}), 1);
}

TEST_F(ObjectCollisionTest, EveryPartIsTriedAndTheNearestRayHitWins) {
  MeshObjectX far;
  far.frames.Append(CubeFrame());
  for (MeshVertex& v : far.frames[0].triangles) v.z -= 3;  // a second cube further down -z
  far.frames[0].centre[2] = -3;
  ObjectSlot& slot = renderer_->slots[kCube];
  slot.parts.Append(far);
  EXPECT_FLOAT_EQ(renderer_->RayHitObject(kCube, 0, {0.1f, 0.2f, 5}, {0, 0, -1}), 4.5f);
  EXPECT_FLOAT_EQ(renderer_->RayHitObject(kCube, 0, {0.1f, 0.2f, -1.5f}, {0, 0, 1}), 1.0f);
  EXPECT_EQ(renderer_->ObjectHitsSphere(kCube, 0, {0, 0, -3.9f}, 0.5f), 1);  // only the second part
}

TEST_F(ObjectCollisionTest, MissingSlotsFramesAndTrianglesMiss) {
  Rainbows3D& r = *renderer_;
  const Vector3 c{0, 0, 0.5f}, a1{0.5f, 0, 0}, a2{0, 0.5f, 0}, a3{0, 0, 0.5f};
  for (int slot : {-1, Rainbows3D::kSlotCount, 8}) {  // outside 0..4095, and a slot without parts
    EXPECT_EQ(r.ObjectHitsBox(slot, 0, c, a1, a2, a3), 0) << slot;
    EXPECT_EQ(r.ObjectHitsSphere(slot, 0, c, 2), 0) << slot;
    EXPECT_EQ(r.RayHitObject(slot, 0, {0, 0, 5}, {0, 0, -1}), 0.0f) << slot;
    EXPECT_EQ(r.ConeHitsObject(slot, 0, {0, 0, 5}, {0, 0, -1}, 10), 0.0f) << slot;
  }
  for (int frame : {1, -1}) {  // a frame the part does not have, a negative frame number
    EXPECT_EQ(r.ObjectHitsBox(kCube, frame, c, a1, a2, a3), 0) << frame;
    EXPECT_EQ(r.ObjectHitsSphere(kCube, frame, c, 2), 0) << frame;
    EXPECT_EQ(r.RayHitObject(kCube, frame, {0, 0, 5}, {0, 0, -1}), 0.0f) << frame;
  }
  // Two records are no triangle; an incomplete last triangle is not read.
  MeshFrame& frame = r.slots[kCube].parts[0].frames[0];
  frame.triangles.SetCount(2);
  EXPECT_EQ(r.ObjectHitsSphere(kCube, 0, {0, 0, 0}, 2), 0);
  frame.triangles.SetCount(4);  // one whole triangle, on the -z face, and one stray record
  EXPECT_EQ(r.RayHitObject(kCube, 0, {0.1f, 0.2f, 5}, {0, 0, -1}), 5.5f);
}

}  // namespace
