#include "gfx3d/shadow_edges.h"

#include <cmath>
#include <vector>

#include "gfx3d/mesh_quantise.h"

namespace {

constexpr int kNoWeld = -1;

Vector3 PositionOf(const MeshVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }

bool SamePlace(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < kShadowWeldDistance && std::fabs(a.y - b.y) < kShadowWeldDistance &&
         std::fabs(a.z - b.z) < kShadowWeldDistance;
}

// Per triangle corner, the number of the first packed vertex of frame 0 at its place.
std::vector<int> WeldCorners(const MeshFrame& frame) {
  std::vector<Vector3> packedPositions;
  packedPositions.reserve(size_t(frame.packed.Count()));
  for (const PackedVertex& packed : frame.packed) {
    packedPositions.push_back(DecodePackedPosition(frame, packed));
  }
  std::vector<int> welds(size_t(frame.triangles.Count()), kNoWeld);
  for (int corner = 0; corner < frame.triangles.Count(); ++corner) {
    const Vector3 position = PositionOf(frame.triangles[corner]);
    for (size_t k = 0; k < packedPositions.size(); ++k) {
      if (SamePlace(packedPositions[k], position)) {
        welds[size_t(corner)] = int(k);
        break;
      }
    }
  }
  return welds;
}

struct EdgeEnds {
  int from, to;
};

EdgeEnds EndsOf(const std::vector<int>& welds, int triangle, int edge) {
  return {welds[size_t(3 * triangle + edge)], welds[size_t(3 * triangle + (edge + 1) % 3)]};
}

// A corner that no packed vertex accounts for is joined to nothing.
bool SameEdge(EdgeEnds a, EdgeEnds b) {
  if (a.from == kNoWeld || a.to == kNoWeld) return false;
  return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

}  // namespace

void BuildShadowEdges(MeshObjectX& part) {
  if (part.edgeList.Count() > 0 || part.frames.Count() == 0) return;
  const MeshFrame& frame = part.frames[0];
  const int triangles = frame.triangles.Count() / 3;
  part.edgeList.Reserve(3 * triangles);
  for (int i = 0; i < 3 * triangles; ++i) part.edgeList.Append(ShadowEdge{});
  const std::vector<int> welds = WeldCorners(frame);
  for (int g = 0; g + 1 < triangles; ++g) {
    for (int e = 0; e < 3; ++e) {
      ShadowEdge& edge = part.edgeList[3 * g + e];
      if (edge.neighbour != kNoNeighbour) continue;
      const EdgeEnds ends = EndsOf(welds, g, e);
      for (int i = g + 1; i < triangles; ++i) {
        for (int f = 0; f < 3; ++f) {
          if (!SameEdge(ends, EndsOf(welds, i, f))) continue;
          edge.neighbour = i;
          part.edgeList[3 * i + f].neighbour = g;
        }
      }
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
