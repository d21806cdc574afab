#pragma once
// The shapes of the 3D debug drawings: a wire-frame sphere made from an icosahedron whose faces
// are split once (80 triangles, each drawn as a line loop) and a wire-frame box.
#include <functional>

#include "gfx3d/vector3.h"

extern const Vector3 kIcosahedronVertices[12];
extern const int kIcosahedronFaces[20][3];

// The triangle (a, b, c) of unit directions split depth times into four (the edge midpoints
// pushed out to unit length); each resulting triangle reaches loop as its three corners on the
// sphere of the radius about the centre.
using LineLoop = std::function<void(const Vector3 (&corners)[3])>;
void SubdivideSphereTriangle(Vector3 centre, float radius, Vector3 a, Vector3 b, Vector3 c,
                             int depth, const LineLoop& loop);

// The twelve edges of the box C + s1 A1 + s2 A2 + s3 A3 (each s -1 or 1), as corner pairs.
struct BoxEdge {
  Vector3 from;
  Vector3 to;
};
void DebugBoxEdges(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, BoxEdge (&edges)[12]);

// A line width or dot size of the 3D line and dot commands as drawn: within 1..512.
float LineSizeWithinLimits(double value);
