// Triangle tests and the rigid inverse of the collision geometry.
#include "gfx3d/collision_geometry.h"

#include <gtest/gtest.h>

namespace {

// The triangle (0,0,0), (2,0,0), (0,2,0) in the plane z = 0.
const Vector3 kTriangle[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};

TEST(RigidInverse, UndoesRotationAndTranslation) {
  Matrix4 rotation;
  ASSERT_TRUE(RotationMatrix(30, {1, 2, 3}, &rotation));
  Matrix4 m = rotation;
  // Indices 12 to 14 hold the translation (4, -5, 6); the round trip below has to undo it along
  // with the rotation.
  m[12] = 4;
  m[13] = -5;
  m[14] = 6;
  const Matrix4 inverse = RigidInverse(m);
  const Vector3 p{0.5f, -7, 2};
  const Vector3 back = TransformPoint(inverse, TransformPoint(m, p));
  EXPECT_NEAR(back.x, p.x, 1e-5);
  EXPECT_NEAR(back.y, p.y, 1e-5);
  EXPECT_NEAR(back.z, p.z, 1e-5);
  // The inverse must keep the last row of an affine matrix: zeros under the translation and 1 in
  // the corner.
  EXPECT_EQ(inverse[3], 0.0f);
  EXPECT_EQ(inverse[7], 0.0f);
  EXPECT_EQ(inverse[11], 0.0f);
  EXPECT_EQ(inverse[15], 1.0f);
}

// RigidInverse undoes a rigid matrix by transposing its rotation. A scaling by 2 is its own
// transpose, so it survives, and (1, 0, 0) comes out as (2, 0, 0).
TEST(RigidInverse, LeavesScalingInPlace) {
  Matrix4 m = IdentityMatrix();
  MultiplyScaling(m, {2, 2, 2});
  const Vector3 p = TransformPoint(RigidInverse(m), {1, 0, 0});
  EXPECT_EQ(p.x, 2.0f);  // transposing a scaling does not undo it
}

// c is the box centre and a1 to a3 its half-axes, which may be zero. expected is the 1 or 0 that
// OrientedBoxHitsTriangle must return.
struct BoxCase {
  const char* name;
  Vector3 c, a1, a2, a3;
  int expected;
};

// Cases near the hypotenuse x + y = 2. For the turned box, the centre has x + y = 2.4 and a1 adds
// or removes 0.6, so it reaches 1.8 and overlaps. For the box beside the hypotenuse, the nearest
// corner has x + y = 3.2 - 0.2 = 3.0, so it misses.
TEST(OrientedBoxHitsTriangle, Cases) {
  const BoxCase cases[] = {
      {"unit box at a point inside", {0.5f, 0.5f, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}, 1},
      {"above the plane", {0.5f, 0.5f, 1}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}, 0},
      {"touching the plane from above", {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, 1},
      {"beside the hypotenuse", {1.6f, 1.6f, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}, 0},
      {"turned box over the hypotenuse", {1.2f, 1.2f, 0}, {0.3f, 0.3f, 0}, {-0.1f, 0.1f, 0}, {0, 0, 0.1f}, 1},
      {"box swallowing the triangle", {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}, 1},
      // Boxes with zero half-axes: a point, a segment, a flat square.
      {"point inside", {0.5f, 0.5f, 0}, {}, {}, {}, 1},
      {"point in the plane outside", {3, 3, 0}, {}, {}, {}, 0},
      {"point off the plane", {0.5f, 0.5f, 0.1f}, {}, {}, {}, 0},
      {"segment through the face", {0.5f, 0.5f, 0}, {0, 0, 1}, {}, {}, 1},
      {"segment in the plane beside it", {3, 1, 0}, {0, 1, 0}, {}, {}, 0},
      {"flat square in the plane overlapping", {2, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {}, 1},
      {"flat square in the plane beside it", {3, 3, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {}, 0},
  };
  for (const BoxCase& test : cases) {
    EXPECT_EQ(OrientedBoxHitsTriangle(test.c, test.a1, test.a2, test.a3, kTriangle[0], kTriangle[1],
                                      kTriangle[2]),
              test.expected)
        << test.name;
  }
}

// The last argument is the corner count. A point exactly on a vertex is reported as outside.
TEST(PointInPolygonAngleSum, CentroidInsideAndPointsOutside) {
  EXPECT_EQ(PointInPolygonAngleSum({2.0f / 3, 2.0f / 3, 0}, kTriangle, 3), 1);
  EXPECT_EQ(PointInPolygonAngleSum({3, 3, 0}, kTriangle, 3), 0);
  EXPECT_EQ(PointInPolygonAngleSum({-1, 0.5f, 0}, kTriangle, 3), 0);
  EXPECT_EQ(PointInPolygonAngleSum({0, 0, 0}, kTriangle, 3), 0);  // on a vertex
}

TEST(SphereHitsTriangle, ClassifiesByPlaneDistance) {
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {0.5f, 0.5f, 0.5f}, 3, 1), 1);   // over the inside
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {0.5f, 0.5f, 2}, 3, 1), 0);      // in front
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {0.5f, 0.5f, -2}, 3, 1), 0);     // behind
  // A distance equal to the radius counts as a miss, on either side of the plane.
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {0.5f, 0.5f, 1}, 3, 1), 0);      // exactly radius away
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {0.5f, 0.5f, -1}, 3, 1), 0);
  // (-0.5, 1, 0) is outside the triangle but only 0.5 from the edge x = 0, so the radius reaches
  // it. At -1.5 the gap is 1.5, so it misses.
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {-0.5f, 1, 0}, 3, 1), 1);        // over an edge only
  EXPECT_EQ(SphereHitsTriangle(kTriangle, {-1.5f, 1, 0}, 3, 1), 0);        // beside it
}

// (1, -0.5, 0) lies 0.5 below the edge y = 0, inside radius 0.6. The centroid-side point (0.5,
// 0.5) is at least 0.5 from every edge, so radius 0.4 finds no edge even though the point lies on
// the face.
TEST(SphereHitsEdges, OnlyEdgesCount) {
  EXPECT_EQ(SphereHitsEdges({1, -0.5f, 0}, kTriangle, 3, 0.6f), 1);
  EXPECT_EQ(SphereHitsEdges({0.5f, 0.5f, 0}, kTriangle, 3, 0.4f), 0);  // inside, far from edges
}

// Projections before a or past b snap to that end. (1, 5, 0) projects straight down to (1, 0, 0).
TEST(ClosestPointOnSegment, ClampsToTheEnds) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0};
  EXPECT_EQ(ClosestPointOnSegment(a, b, {-3, 1, 0}).x, 0.0f);
  EXPECT_EQ(ClosestPointOnSegment(a, b, {9, 1, 0}).x, 4.0f);
  const Vector3 middle = ClosestPointOnSegment(a, b, {1, 5, 0});
  EXPECT_FLOAT_EQ(middle.x, 1);
  EXPECT_EQ(middle.y, 0.0f);
  EXPECT_EQ(ClosestPointOnSegment(a, a, {1, 1, 1}).x, 0.0f);  // a zero-length segment is its start
}

// The result is the parameter t along the line from the first point toward the second, with 0
// meaning no hit. From z = 4 toward z = 2, the line reaches z = 0 after two steps, so t = 2.
TEST(RayHitsTriangle, ParameterAlongTheLine) {
  EXPECT_FLOAT_EQ(RayHitsTriangle(kTriangle, {0.5f, 0.5f, 4}, {0.5f, 0.5f, 2}), 2);
  // From z = -4 toward z = -5 the plane lies backwards, at t = -4, so negative parameters are
  // returned rather than rejected.
  EXPECT_FLOAT_EQ(RayHitsTriangle(kTriangle, {0.5f, 0.5f, -4}, {0.5f, 0.5f, -5}), -4);
  EXPECT_EQ(RayHitsTriangle(kTriangle, {3, 3, 4}, {3, 3, 2}), 0.0f);         // misses
  EXPECT_EQ(RayHitsTriangle(kTriangle, {0.5f, 0.5f, 1}, {1.5f, 0.5f, 1}), 0.0f);  // parallel
  EXPECT_EQ(RayHitsTriangle(kTriangle, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}), 0.0f);  // no direction
  const Vector3 line[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_EQ(RayHitsTriangle(line, {0, 0, 1}, {0, 0, -1}), 0.0f);  // degenerate triangle
}

// Each cone has an axis direction, an apex, a spread value and the triangle. A hit through the
// face, onto a vertex or across an edge each returns 1.
TEST(ConeHitsTriangle, VertexEdgeAndFace) {
  const Vector3 down{0, 0, -1};
  const float narrow = 0.99f;  // about 8 degrees
  EXPECT_EQ(ConeHitsTriangle(down, {0.5f, 0.5f, 3}, narrow, kTriangle), 1);   // through the face
  EXPECT_EQ(ConeHitsTriangle(down, {0, 0, 3}, narrow, kTriangle), 1);         // onto a vertex
  EXPECT_EQ(ConeHitsTriangle(down, {1, -0.1f, 3}, narrow, kTriangle), 1);     // across an edge
  EXPECT_EQ(ConeHitsTriangle(down, {5, 5, 3}, narrow, kTriangle), 0);         // beside it
  EXPECT_EQ(ConeHitsTriangle({0, 0, 1}, {0.5f, 0.5f, 3}, narrow, kTriangle), 0);  // facing away
  EXPECT_EQ(ConeHitsTriangle({1, 0, 0}, {-1, 0.5f, 0.1f}, 0.9f, kTriangle), 1);   // a far vertex inside
}

// PointPlaneSide takes a point, the plane normal, a point on the plane and a radius, and writes
// the signed distance to d. Within the radius the point is crossing; beyond it, it is in front or
// behind.
TEST(PlaneOperations, SideIntersectionAndSegment) {
  float d = 0;
  EXPECT_EQ(PointPlaneSide({0, 0, 0.5f}, {0, 0, 1}, {0, 0, 0}, 1, &d), kPlaneCrossing);
  EXPECT_FLOAT_EQ(d, 0.5f);
  EXPECT_EQ(PointPlaneSide({0, 0, 2}, {0, 0, 1}, {0, 0, 0}, 1, &d), kPlaneInFront);
  EXPECT_EQ(PointPlaneSide({0, 0, -2}, {0, 0, 1}, {0, 0, 0}, 1, &d), kPlaneBehind);
  // A distance exactly equal to the radius on the front side is classed as behind, not in front.
  EXPECT_EQ(PointPlaneSide({0, 0, 1}, {0, 0, 1}, {0, 0, 0}, 1, &d), kPlaneBehind);

  // The plane is given as normal and d, with n·p + d = 0, so -1 places it at z = 1. The line from
  // z = 5 toward z = 4 meets it four steps on, at (1, 2, 1).
  const Vector3 x = LinePlaneIntersection({1, 2, 5}, {1, 2, 4}, {0, 0, 1}, -1);  // plane z = 1
  EXPECT_FLOAT_EQ(x.z, 1);
  EXPECT_FLOAT_EQ(x.x, 1);
  // A line parallel to the plane yields its first point unchanged.
  EXPECT_EQ(LinePlaneIntersection({1, 2, 5}, {2, 2, 5}, {0, 0, 1}, -1).z, 5.0f);  // parallel: P0

  // The first segment crosses z = 0 at (0.5, 0.5), inside the face. The second stops at 0.5 above
  // the plane. The third crosses the plane outside the triangle.
  EXPECT_EQ(SegmentHitsPolygon(kTriangle, {0.5f, 0.5f, 1}, {0.5f, 0.5f, -1}, 3), 1);
  EXPECT_EQ(SegmentHitsPolygon(kTriangle, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f}, 3), 0);
  EXPECT_EQ(SegmentHitsPolygon(kTriangle, {3, 3, 1}, {3, 3, -1}, 3), 0);
}

}  // namespace
