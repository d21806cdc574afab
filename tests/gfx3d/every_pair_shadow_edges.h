#pragma once
// Shadow edges made the plain way, by comparing every corner with every packed vertex and every
// edge with every edge of the later triangles: the yardstick that the engine's hashed search
// must agree with exactly, and the time it is measured against.
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx3d/mesh_object.h"
#include "gfx3d/mesh_quantise.h"
#include "gfx3d/shadow_edges.h"

namespace every_pair {

inline bool SamePlace(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < kShadowWeldDistance && std::fabs(a.y - b.y) < kShadowWeldDistance &&
         std::fabs(a.z - b.z) < kShadowWeldDistance;
}

// Per triangle corner, the number of the first packed vertex at its place, or -1.
inline std::vector<int> WeldNumbers(const MeshFrame& frame) {
  std::vector<int> welds;
  for (const MeshVertex& corner : frame.triangles) {
    int weld = -1;
    for (int k = 0; k < frame.packed.Count() && weld < 0; ++k) {
      if (SamePlace(DecodePackedPosition(frame, frame.packed[k]), {corner.x, corner.y, corner.z})) {
        weld = k;
      }
    }
    welds.push_back(weld);
  }
  return welds;
}

// Per edge (three per triangle), the neighbour triangle or kNoNeighbour.
inline std::vector<int32_t> Neighbours(const MeshFrame& frame) {
  const std::vector<int> welds = WeldNumbers(frame);
  const int triangles = frame.triangles.Count() / 3;
  const auto from = [&](int t, int e) { return welds[size_t(3 * t + e)]; };
  const auto to = [&](int t, int e) { return welds[size_t(3 * t + (e + 1) % 3)]; };
  std::vector<int32_t> neighbours(size_t(3 * triangles), kNoNeighbour);
  for (int g = 0; g + 1 < triangles; ++g) {
    for (int e = 0; e < 3; ++e) {
      if (neighbours[size_t(3 * g + e)] != kNoNeighbour) continue;
      if (from(g, e) < 0 || to(g, e) < 0) continue;
      for (int i = g + 1; i < triangles; ++i) {
        for (int f = 0; f < 3; ++f) {
          const bool same = (from(g, e) == from(i, f) && to(g, e) == to(i, f)) ||
                            (from(g, e) == to(i, f) && to(g, e) == from(i, f));
          if (!same) continue;
          neighbours[size_t(3 * g + e)] = i;
          neighbours[size_t(3 * i + f)] = g;
        }
      }
    }
  }
  return neighbours;
}

}  // namespace every_pair
