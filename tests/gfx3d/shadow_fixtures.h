#pragma once
// Parts for the tests of shadow edges and volumes: independent triangles given corner by corner.
#include <utility>
#include <vector>

#include "gfx3d/mesh_build.h"
#include "gfx3d/object_fixtures.h"
#include "gfx3d/vector3.h"

// A part of independent triangles (three corners each), packed and decoded.
inline MeshObjectX TrianglePart(const std::vector<Vector3>& corners) {
  std::vector<MeshVertex> stream = {BreakRecord(kBreakTriangles)};
  for (const Vector3& c : corners) stream.push_back(StreamVertex(c.x, c.y, c.z));
  MeshObjectX part = PackedPart({stream});
  DecodeTriangles(part, kBuildTarget);
  return part;
}

// The cube from -1 to 1 as 12 independent triangles, every face wound clockwise seen from
// outside (as the engine's own cube is). Two triangles per face, faces in the order +x, -x, +y,
// -y, +z, -z.
inline std::vector<Vector3> CubeCorners() {
  std::vector<Vector3> corners;
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {1.0f, -1.0f}) {
      const Vector3 normal = axes[axis] * side;
      Vector3 u = axes[(axis + 1) % 3];
      Vector3 v = axes[(axis + 2) % 3];
      if (side > 0) std::swap(u, v);  // u x v points inward: clockwise seen from outside
      const Vector3 quad[4] = {normal - u - v, normal + u - v, normal + u + v, normal - u + v};
      for (int i : {0, 1, 2, 0, 2, 3}) corners.push_back(quad[i]);
    }
  }
  return corners;
}
