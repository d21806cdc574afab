#include "gfx3d/shadow_edges.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gfx3d/shadow_fixtures.h"

namespace {

Vector3 CornerPosition(const MeshObjectX& part, int triangle, int corner) {
  const MeshVertex& v = part.frames[0].triangles[3 * triangle + corner % 3];
  return {v.x, v.y, v.z};
}

void FindSilhouette(MeshObjectX& part, Vector3 light) {
  FindSilhouetteEdges(part, part.frames[0].triangles.Data(), light);
}

TEST(ShadowEdges, EveryEdgeOfAClosedCubeHasTheNeighbourAcrossIt) {
  MeshObjectX part = TrianglePart(CubeCorners());
  BuildShadowEdges(part);
  ASSERT_EQ(part.edgeList.Count(), 36);
  for (int k = 0; k < 12; ++k) {
    for (int e = 0; e < 3; ++e) {
      const int neighbour = part.edgeList[3 * k + e].neighbour;
      ASSERT_GE(neighbour, 0) << "triangle " << k << " edge " << e;
      ASSERT_NE(neighbour, k);
      // The neighbour has the same edge, the other way round.
      const Vector3 from = CornerPosition(part, k, e);
      const Vector3 to = CornerPosition(part, k, e + 1);
      bool shared = false;
      for (int f = 0; f < 3; ++f) {
        const Vector3 a = CornerPosition(part, neighbour, f);
        const Vector3 b = CornerPosition(part, neighbour, f + 1);
        shared = shared || (a.x == to.x && a.y == to.y && a.z == to.z && b.x == from.x &&
                            b.y == from.y && b.z == from.z);
      }
      EXPECT_TRUE(shared) << "triangle " << k << " edge " << e;
    }
  }
}

TEST(ShadowEdges, ACubesSilhouetteIsTheLoopBetweenTheFacesTowardAndAwayFromTheLight) {
  MeshObjectX part = TrianglePart(CubeCorners());
  BuildShadowEdges(part);
  FindSilhouette(part, {10, 20, 30});
  ASSERT_EQ(part.edgeFlags.Count(), 12);
  // The faces +x, +y and +z (triangles 0-1, 4-5, 8-9) face a light at +x +y +z.
  for (int k = 0; k < 12; ++k) {
    const int face = k / 2;
    EXPECT_EQ(part.edgeFlags[k], face % 2 == 0 ? 1 : 0) << "triangle " << k;
  }
  // Six edges, each between a facing and a turned-away triangle, closing one loop: every corner
  // on it starts exactly one silhouette edge and ends exactly one.
  std::map<std::vector<float>, int> starts, ends;
  int silhouettes = 0;
  for (int k = 0; k < 12; ++k) {
    for (int e = 0; e < 3; ++e) {
      const ShadowEdge& edge = part.edgeList[3 * k + e];
      const bool between = part.edgeFlags[k] == 1 && part.edgeFlags[edge.neighbour] == 0;
      EXPECT_EQ(edge.silhouette, between ? 1 : 0) << "triangle " << k << " edge " << e;
      if (edge.silhouette == 0) continue;
      ++silhouettes;
      const Vector3 from = CornerPosition(part, k, e);
      const Vector3 to = CornerPosition(part, k, e + 1);
      ++starts[{from.x, from.y, from.z}];
      ++ends[{to.x, to.y, to.z}];
    }
  }
  EXPECT_EQ(silhouettes, 6);
  EXPECT_EQ(starts.size(), 6u);
  for (const auto& [corner, count] : starts) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ends[corner], 1);
  }
}

TEST(ShadowEdges, ALoneTrianglesEdgesAreAllSilhouetteWhenItFacesTheLightAndNoneOtherwise) {
  // (p0 - p1) x (p2 - p1) of this triangle points along -z.
  MeshObjectX part = TrianglePart({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  BuildShadowEdges(part);
  ASSERT_EQ(part.edgeList.Count(), 3);
  for (const ShadowEdge& edge : part.edgeList) EXPECT_EQ(edge.neighbour, kNoNeighbour);
  const struct {
    Vector3 light;
    int facing;
  } cases[] = {
      {{0, 0, -5}, 1},
      {{3, 7, -0.001f}, 1},
      {{0, 0, 5}, 0},
      {{5, 5, 0}, 0},  // in the triangle's plane through the origin
  };
  for (const auto& c : cases) {
    FindSilhouette(part, c.light);
    EXPECT_EQ(part.edgeFlags[0], c.facing) << c.light.z;
    for (const ShadowEdge& edge : part.edgeList) EXPECT_EQ(edge.silhouette, c.facing) << c.light.z;
  }
}

TEST(ShadowEdges, WhereMoreThanTwoTrianglesShareAnEdgeTheLastFoundIsTheNeighbour) {
  // Three triangles on the edge from (0, 0, 0) to (1, 0, 0), its first edge in each.
  MeshObjectX part = TrianglePart({{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                   {1, 0, 0}, {0, 0, 0}, {0, -1, 0},
                                   {0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  BuildShadowEdges(part);
  EXPECT_EQ(part.edgeList[0].neighbour, 2);
  EXPECT_EQ(part.edgeList[3].neighbour, 0);
  EXPECT_EQ(part.edgeList[6].neighbour, 0);
  for (int i : {1, 2, 4, 5, 7, 8}) EXPECT_EQ(part.edgeList[i].neighbour, kNoNeighbour) << i;
}

TEST(ShadowEdges, CornersAreWeldedByPositionNotByStreamEntry) {
  // Two triangles of a square that share no stream entry, only two positions.
  MeshObjectX part = TrianglePart({{0, 0, 0}, {1, 0, 0}, {1, 1, 0},
                                   {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  ASSERT_EQ(part.frames[0].packed.Count(), 7);  // the break entry and six corners
  BuildShadowEdges(part);
  EXPECT_EQ(part.edgeList[2].neighbour, 1);  // (1, 1, 0) -> (0, 0, 0)
  EXPECT_EQ(part.edgeList[5].neighbour, 0);  // (0, 0, 0) -> (1, 1, 0)
  EXPECT_EQ(part.edgeList[0].neighbour, kNoNeighbour);
}

TEST(ShadowEdges, AreMadeOnceAndKeptWhenThePartIsBuiltAgain) {
  MeshObjectX part = TrianglePart(CubeCorners());
  BuildShadowEdges(part);
  part.edgeList[0].neighbour = 11;  // a mark that a second making would overwrite
  DecodeTriangles(part, kBuildTarget);
  BuildShadowEdges(part);
  EXPECT_EQ(part.edgeList.Count(), 36);
  EXPECT_EQ(part.edgeList[0].neighbour, 11);
}

TEST(ShadowEdges, APartWithoutFramesOrTrianglesGetsNone) {
  MeshObjectX empty;
  BuildShadowEdges(empty);
  EXPECT_EQ(empty.edgeList.Count(), 0);
  FindSilhouetteEdges(empty, nullptr, {0, 0, 1});
  EXPECT_EQ(empty.edgeFlags.Count(), 0);

  MeshObjectX noTriangles = TrianglePart({{0, 0, 0}, {1, 0, 0}});
  ASSERT_EQ(noTriangles.frames[0].triangles.Count(), 0);
  BuildShadowEdges(noTriangles);
  EXPECT_EQ(noTriangles.edgeList.Count(), 0);
}

TEST(ShadowEdges, FacingFollowsTheVerticesGivenWhileNeighboursStayThoseOfFrameZero) {
  MeshObjectX part = TrianglePart(CubeCorners());
  BuildShadowEdges(part);
  std::vector<int> neighbours;
  for (const ShadowEdge& edge : part.edgeList) neighbours.push_back(edge.neighbour);
  // The drawn frame: the cube turned half a turn about z, so -x and -y now face +x and +y.
  std::vector<MeshVertex> turned(part.frames[0].triangles.begin(), part.frames[0].triangles.end());
  for (MeshVertex& v : turned) {
    v.x = -v.x;
    v.y = -v.y;
  }
  FindSilhouetteEdges(part, turned.data(), {10, 20, 30});
  for (int k = 0; k < 12; ++k) {
    const int face = k / 2;  // +x, -x, +y, -y, +z, -z
    EXPECT_EQ(part.edgeFlags[k], face == 1 || face == 3 || face == 4 ? 1 : 0) << k;
  }
  for (int i = 0; i < 36; ++i) EXPECT_EQ(part.edgeList[i].neighbour, neighbours[size_t(i)]) << i;
}

}  // namespace
