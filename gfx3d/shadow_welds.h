#pragma once
// Which corners of a part's triangles are one corner for its shadow edges: each is welded to the
// first packed vertex of the frame at its place, so that corners written out once per triangle
// still join their edges.
#include <vector>

#include "gfx3d/mesh_object.h"

// Corners closer than this on every axis are one corner when edges are matched.
inline constexpr float kShadowWeldDistance = 0.00001f;

// A corner that no packed vertex lies close to.
inline constexpr int kNoShadowWeld = -1;

// The weld number of every corner of the frame's triangles: the number of the first packed
// vertex of the frame closer than kShadowWeldDistance on every axis, or kNoShadowWeld.
std::vector<int> WeldShadowCorners(const MeshFrame& frame);
