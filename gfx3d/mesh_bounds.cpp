/*
 * Fits a bounding sphere to each frame's decoded triangle list. The centre is the mean of every
 * triangle record's position, so a shared corner counts once per triangle. The radius is the
 * distance to the farthest of those positions.
 */
#include <cmath>

#include "gfx3d/mesh_object.h"
#include "gfx3d/vector3.h"

void MeshObjectX::ComputeFrameBounds() {
  for (MeshFrame& frame : frames) {
    Vector3 centre;
    const int count = frame.triangles.Count();
    for (const MeshVertex& vertex : frame.triangles) centre = centre + Vector3{vertex.x, vertex.y, vertex.z};
    if (count > 0) centre = centre * (1.0f / float(count));
    float largestSquared = 0;
    for (const MeshVertex& vertex : frame.triangles) {
      const Vector3 away = Vector3{vertex.x, vertex.y, vertex.z} - centre;
      const float squared = Dot(away, away);
      // Squared distances at or below 1e-7 are ignored, so a frame whose positions all coincide
      // gets radius 0.
      if (double(squared) > 1e-7 && squared > largestSquared) largestSquared = squared;
    }
    frame.centre[0] = centre.x;
    frame.centre[1] = centre.y;
    frame.centre[2] = centre.z;
    frame.radius = std::sqrt(largestSquared);
  }
}
