// The shadow edges' search by position cells against comparing every pair: the same weld number
// for every corner and the same neighbour for every edge, on frames where welding decides
// (packed positions closer together than the weld distance, corners moved off them by amounts
// on both sides of it, across cell boundaries, in chains where a is near b and b near c but a
// not near c) and where edges are shared by two triangles or more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "gfx3d/every_pair_shadow_edges.h"
#include "gfx3d/mesh_quantise.h"
#include "gfx3d/shadow_edges.h"
#include "gfx3d/shadow_welds.h"

namespace {

// A frame's quantisation grid: value = (byte - offset) x scale on each axis.
struct Grid {
  const char* name;
  float offset[3];
  float scale[3];
  int bytes;  // packed coordinates are drawn from 0 .. bytes - 1
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

const Grid kGrids[] = {
    {"steps well inside the weld distance, around 0", {8, 8, 8}, {4e-6f, 4e-6f, 4e-6f}, 16},
    {"steps of the weld distance near 1", {-100000, -100000, -100000}, {1e-5f, 1e-5f, 1e-5f}, 6},
    {"mirrored steps", {128, 130, 126}, {-3e-6f, -7e-6f, -1.1e-5f}, 10},
    {"far from the origin", {-1e7f, 0, -5e6f}, {1e-3f, 2e-6f, 1e-3f}, 8},
    {"beyond the cells' bounds", {0, 0, 0}, {1e30f, 1e30f, 4e-6f}, 4},
    {"an axis that is no number", {0, 0, 0}, {4e-6f, kInfinity, 4e-6f}, 8},
};

// Amounts a corner is moved off a packed position by, in weld distances.
constexpr float kMoves[] = {0, 0, 0, 0.3f, -0.3f, 0.9f, -0.9f, 0.99f, 1.0f, -1.0f, 1.2f, 2.5f};

Vector3 Decoded(const MeshFrame& frame, int k) {
  return DecodePackedPosition(frame, frame.packed[k]);
}

// Packed vertices drawn from the grid (repeats included), and triangles whose corners are
// packed positions moved by small amounts, now and then far off or no number; corners are drawn
// from a few packed vertices so that edges come again and again.
MeshFrame JitteredFrame(const Grid& grid, uint32_t seed) {
  std::mt19937 random(seed);
  MeshFrame frame;
  for (int axis = 0; axis < 3; ++axis) {
    frame.offset[axis] = grid.offset[axis];
    frame.scale[axis] = grid.scale[axis];
  }
  const auto byte = [&] { return uint8_t(random() % uint32_t(grid.bytes)); };
  for (int k = 0; k < 60; ++k) {
    PackedVertex packed;
    packed.px = byte();
    packed.py = byte();
    packed.pz = byte();
    frame.packed.Append(packed);
  }
  const auto moved = [&](float coordinate) {
    return coordinate + kMoves[random() % std::size(kMoves)] * kShadowWeldDistance;
  };
  for (int corner = 0; corner < 3 * 400; ++corner) {
    const Vector3 p = Decoded(frame, int(random() % 24));
    MeshVertex vertex;
    vertex.x = moved(p.x);
    vertex.y = moved(p.y);
    vertex.z = moved(p.z);
    switch (random() % 40) {
      case 0: vertex.x += 1; break;
      case 1: vertex.y = std::numeric_limits<float>::quiet_NaN(); break;
      case 2: vertex.z = -kInfinity; break;
      default: break;
    }
    frame.triangles.Append(vertex);
  }
  return frame;
}

std::vector<int32_t> EngineNeighbours(const MeshFrame& frame) {
  MeshObjectX part;
  part.frames.Append(frame);
  BuildShadowEdges(part);
  std::vector<int32_t> neighbours;
  for (const ShadowEdge& edge : part.edgeList) neighbours.push_back(edge.neighbour);
  return neighbours;
}

// What the frames have shown, so that the comparison is known to cover the cases that matter.
struct Seen {
  int weldedElsewhere = 0;  // corners welded to a packed vertex other than the one moved off
  int unwelded = 0;
  int sharedEdges = 0;      // edges with a neighbour
  int crowdedEdges = 0;     // edges whose neighbour names a third triangle across it
};

void Count(const MeshFrame& frame, const std::vector<int>& welds,
           const std::vector<int32_t>& neighbours, Seen& seen) {
  for (size_t corner = 0; corner < welds.size(); ++corner) {
    if (welds[corner] < 0) {
      ++seen.unwelded;
      continue;
    }
    const MeshVertex& v = frame.triangles[int(corner)];
    const Vector3 at = Decoded(frame, welds[corner]);
    if (at.x != v.x || at.y != v.y || at.z != v.z) ++seen.weldedElsewhere;
  }
  for (size_t edge = 0; edge < neighbours.size(); ++edge) {
    const int32_t neighbour = neighbours[edge];
    if (neighbour == kNoNeighbour) continue;
    ++seen.sharedEdges;
    // Two triangles on an edge name each other; a third leaves one of them unnamed.
    bool namedBack = false;
    for (int f = 0; f < 3; ++f) {
      namedBack = namedBack || neighbours[size_t(3 * neighbour + f)] == int32_t(edge / 3);
    }
    if (!namedBack) ++seen.crowdedEdges;
  }
}

TEST(ShadowEdgesSearch, WeldsAndNeighboursAreThoseOfComparingEveryPair) {
  Seen seen;
  for (const Grid& grid : kGrids) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      const MeshFrame frame = JitteredFrame(grid, seed);
      const std::vector<int> welds = every_pair::WeldNumbers(frame);
      const std::vector<int32_t> neighbours = every_pair::Neighbours(frame);
      EXPECT_EQ(WeldShadowCorners(frame), welds) << grid.name << ", seed " << seed;
      EXPECT_EQ(EngineNeighbours(frame), neighbours) << grid.name << ", seed " << seed;
      Count(frame, welds, neighbours, seen);
    }
  }
  EXPECT_GT(seen.weldedElsewhere, 1000);
  EXPECT_GT(seen.unwelded, 1000);
  EXPECT_GT(seen.sharedEdges, 1000);
  EXPECT_GT(seen.crowdedEdges, 100);
}

}  // namespace
