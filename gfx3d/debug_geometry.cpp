/*
 * Builds the shapes of the debug drawings without touching GL: an icosahedron's vertices and
 * faces, a recursive split of one face into triangles on a sphere, the twelve edges of a box from
 * a centre and three half-axes, and a clamp for line sizes. The sphere triangles reach the caller
 * through a callback; the box edges fill a fixed array.
 */
#include "gfx3d/debug_geometry.h"

namespace {

constexpr float kX = 0.525731087f;
constexpr float kZ = 0.850650787f;

}  // namespace

const Vector3 kIcosahedronVertices[12] = {
    {-kX, 0, kZ}, {kX, 0, kZ},  {-kX, 0, -kZ}, {kX, 0, -kZ}, {0, kZ, kX},  {0, kZ, -kX},
    {0, -kZ, kX}, {0, -kZ, -kX}, {kZ, kX, 0},  {-kZ, kX, 0}, {kZ, -kX, 0}, {-kZ, -kX, 0}};

const int kIcosahedronFaces[20][3] = {
    {0, 4, 1},  {0, 9, 4},  {9, 5, 4},  {4, 5, 8},  {4, 8, 1},  {8, 10, 1}, {8, 3, 10},
    {5, 3, 8},  {5, 2, 3},  {2, 7, 3},  {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6},
    {0, 1, 6},  {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5},  {7, 2, 11}};

void SubdivideSphereTriangle(Vector3 centre, float radius, Vector3 a, Vector3 b, Vector3 c,
                             int depth, const LineLoop& loop) {
  // With depth 1, each face gives four loops, so the twenty faces give 80.
  if (depth <= 0) {
    const Vector3 corners[3] = {centre + a * radius, centre + b * radius, centre + c * radius};
    loop(corners);
    return;
  }
  // Each midpoint is normalised so the new corner lies on the sphere and not inside it.
  const Vector3 ab = NormalisedDirection(a + b);
  const Vector3 bc = NormalisedDirection(b + c);
  const Vector3 ca = NormalisedDirection(c + a);
  SubdivideSphereTriangle(centre, radius, a, ab, ca, depth - 1, loop);
  SubdivideSphereTriangle(centre, radius, b, bc, ab, depth - 1, loop);
  SubdivideSphereTriangle(centre, radius, c, ca, bc, depth - 1, loop);
  // This is the middle triangle, made of the three midpoints.
  SubdivideSphereTriangle(centre, radius, ab, bc, ca, depth - 1, loop);
}

void DebugBoxEdges(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, BoxEdge (&edges)[12]) {
  // Corner k takes +A1, +A2, +A3 by its bits 0, 1, 2; an edge joins corners one bit apart.
  Vector3 corners[8];
  for (int k = 0; k < 8; ++k) {
    corners[k] = c + a1 * (k & 1 ? 1.0f : -1.0f) + a2 * (k & 2 ? 1.0f : -1.0f) +
                 a3 * (k & 4 ? 1.0f : -1.0f);
  }
  int n = 0;
  // Only the corner with the bit clear adds the edge, so each edge comes once: 8 corners times 3
  // bits, halved, is 12. Corner 0 joins corners 1, 2 and 4.
  for (int k = 0; k < 8; ++k) {
    for (int bit : {1, 2, 4}) {
      if ((k & bit) == 0) edges[n++] = {corners[k], corners[k | bit]};
    }
  }
}

float LineSizeWithinLimits(double value) {
  const float size = float(value);
  if (!(size >= 1)) return 1;  // NaN as well: no GL takes it as a width
  // For example, 600 gives 512.
  return size > 512 ? 512 : size;
}
