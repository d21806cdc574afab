// The camera's shared part: the up vector, the frustum planes and the sphere test against them.
#include <cmath>

#include "gfx3d/rainbows3d.h"

void Rainbows3D::SetCameraUp(Vector3 up) { cameraUp = up; }

void Rainbows3D::SetFrustumFromMatrices(const Matrix4& projection, const Matrix4& view) {
  const Matrix4 clip = projection * view;
  float rows[4][4];
  for (int i = 0; i < 4; ++i) clip.Row(i, rows[i]);
  // Row 3 plus or minus the row of one clip coordinate, in the order right, left, bottom, top,
  // far, near.
  const struct {
    int row;
    float sign;
  } sides[kPlaneCount] = {{0, -1}, {0, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}};
  for (int p = 0; p < kPlaneCount; ++p) {
    float v[4];
    for (int k = 0; k < 4; ++k) v[k] = rows[3][k] + sides[p].sign * rows[sides[p].row][k];
    // A degenerate projection gives a plane without direction; it stays undivided.
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const float scale = length != 0.0f ? length : 1.0f;
    frustumPlanes[p] = Plane{v[0] / scale, v[1] / scale, v[2] / scale, v[3] / scale};
  }
}

int Rainbows3D::SphereInFrustum(Vector3 centre, float radius) const {
  for (const Plane& plane : frustumPlanes) {
    const float distance = plane.a * centre.x + plane.b * centre.y + plane.c * centre.z + plane.d;
    if (distance <= -radius) return 0;
  }
  return 1;
}
