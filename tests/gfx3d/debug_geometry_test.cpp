// The shapes of the debug drawings.
#include <gtest/gtest.h>

#include <cmath>

#include "gfx3d/debug_geometry.h"

namespace {

// The test expects four triangles for each of the icosahedron's twenty faces, 80 in all, with
// every corner at the radius 2 from the centre.
TEST(DebugGeometry, TheSphereIsEightyTrianglesOnItsSurface) {
  const Vector3 centre{1, 2, 3};
  int loops = 0;
  Vector3 sum;
  for (const auto& face : kIcosahedronFaces) {
    SubdivideSphereTriangle(centre, 2, kIcosahedronVertices[face[0]], kIcosahedronVertices[face[1]],
                            kIcosahedronVertices[face[2]], 1, [&](const Vector3 (&corners)[3]) {
                              ++loops;
                              for (const Vector3& corner : corners) {
                                const Vector3 away = corner - centre;
                                EXPECT_NEAR(std::sqrt(Dot(away, away)), 2.0f, 1e-5);
                                sum = sum + away;
                              }
                            });
  }
  EXPECT_EQ(loops, 80);
  EXPECT_NEAR(sum.x, 0, 1e-4);  // spread evenly around the centre
  EXPECT_NEAR(sum.y, 0, 1e-4);
  EXPECT_NEAR(sum.z, 0, 1e-4);
}

TEST(DebugGeometry, TheBoxHasTwelveEdgesOfItsThreeAxes) {
  BoxEdge edges[12];
  // The three axis vectors act as half-extents, so edges span 2 along x, 4 along z and 6 along y,
  // and every corner sits at |x| 1, |y| 3, |z| 2.
  DebugBoxEdges({0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {0, 3, 0}, edges);
  int alongAxis[3] = {0, 0, 0};
  for (const BoxEdge& edge : edges) {
    const Vector3 d = edge.to - edge.from;
    // Only edges running from the negative side to the positive side count, so four per axis also
    // checks each edge's direction.
    if (d.x == 2 && d.y == 0 && d.z == 0) ++alongAxis[0];
    if (d.x == 0 && d.y == 0 && d.z == 4) ++alongAxis[1];
    if (d.x == 0 && d.y == 6 && d.z == 0) ++alongAxis[2];
    for (const Vector3& p : {edge.from, edge.to}) {
      EXPECT_EQ(std::fabs(p.x), 1.0f);
      EXPECT_EQ(std::fabs(p.y), 3.0f);
      EXPECT_EQ(std::fabs(p.z), 2.0f);
    }
  }
  EXPECT_EQ(alongAxis[0], 4);
  EXPECT_EQ(alongAxis[1], 4);
  EXPECT_EQ(alongAxis[2], 4);
}

TEST(DebugGeometry, LineWidthsAndDotSizesStayWithinOneTo512) {
  const struct {
    double asked;
    float drawn;
  } cases[] = {{0.5, 1}, {-3, 1}, {0, 1}, {1, 1}, {2.5, 2.5f}, {512, 512}, {1000, 512},
               {1e300, 512}, {std::nan(""), 1}};
  for (const auto& c : cases) EXPECT_EQ(LineSizeWithinLimits(c.asked), c.drawn) << c.asked;
}

}  // namespace
