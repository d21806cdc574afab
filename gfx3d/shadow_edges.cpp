#include "gfx3d/shadow_edges.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

Vector3 PositionOf(const MeshVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }

struct EdgeEnds {
  int from, to;
};

EdgeEnds EndsOf(const std::vector<int>& welds, int triangle, int edge) {
  return {welds[size_t(3 * triangle + edge)], welds[size_t(3 * triangle + (edge + 1) % 3)]};
}

// A corner that no packed vertex accounts for is joined to nothing.
bool Welded(EdgeEnds ends) { return ends.from != kNoShadowWeld && ends.to != kNoShadowWeld; }

// The same for an edge either way round.
uint64_t EdgeKey(EdgeEnds ends) {
  const uint32_t low = uint32_t(ends.from < ends.to ? ends.from : ends.to);
  const uint32_t high = uint32_t(ends.from < ends.to ? ends.to : ends.from);
  return uint64_t(low) << 32 | high;
}

// The first and the last triangle with an edge between two welded corners.
struct TrianglesAlong {
  int first, last;
};

// Matching each edge of each triangle, in order, with every edge of the later triangles, where
// every match gives the later triangle's edge the earlier triangle and an edge that already has
// a neighbour is not matched again, comes down to this: along an edge, every edge of the first
// triangle gets the last triangle (none when it is the only one), and every other triangle's
// edge gets the first.
int32_t NeighbourAlong(const TrianglesAlong& along, int triangle) {
  if (triangle != along.first) return along.first;
  return along.last != triangle ? along.last : kNoNeighbour;
}

}  // namespace

void BuildShadowEdges(MeshObjectX& part) {
  if (part.edgeList.Count() > 0 || part.frames.Count() == 0) return;
  const MeshFrame& frame = part.frames[0];
  const int triangles = frame.triangles.Count() / 3;
  part.edgeList.Reserve(3 * triangles);
  for (int i = 0; i < 3 * triangles; ++i) part.edgeList.Append(ShadowEdge{});
  const std::vector<int> welds = WeldShadowCorners(frame);
  std::unordered_map<uint64_t, TrianglesAlong> edges;
  edges.reserve(size_t(3 * triangles));
  for (int k = 0; k < triangles; ++k) {
    for (int e = 0; e < 3; ++e) {
      const EdgeEnds ends = EndsOf(welds, k, e);
      if (!Welded(ends)) continue;
      edges.try_emplace(EdgeKey(ends), TrianglesAlong{k, k}).first->second.last = k;
    }
  }
  for (int k = 0; k < triangles; ++k) {
    for (int e = 0; e < 3; ++e) {
      const EdgeEnds ends = EndsOf(welds, k, e);
      if (!Welded(ends)) continue;
      part.edgeList[3 * k + e].neighbour = NeighbourAlong(edges.at(EdgeKey(ends)), k);
    }
  }
}

void FindSilhouetteEdges(MeshObjectX& part, const MeshVertex* vertices, Vector3 light) {
  const int triangles = ShadowTriangleCount(part);
  part.edgeFlags.Reserve(triangles);
  part.edgeFlags.SetCount(triangles);
  for (int k = 0; k < triangles; ++k) {
    const Vector3 p0 = PositionOf(vertices[3 * k]);
    const Vector3 p1 = PositionOf(vertices[3 * k + 1]);
    const Vector3 p2 = PositionOf(vertices[3 * k + 2]);
    part.edgeFlags[k] = Dot(light, Cross(p0 - p1, p2 - p1)) > 0 ? 1 : 0;
  }
  for (int k = 0; k < triangles; ++k) {
    for (int e = 0; e < 3; ++e) {
      ShadowEdge& edge = part.edgeList[3 * k + e];
      const bool open = edge.neighbour == kNoNeighbour || part.edgeFlags[edge.neighbour] == 0;
      edge.silhouette = part.edgeFlags[k] != 0 && open ? 1 : 0;
    }
  }
}
