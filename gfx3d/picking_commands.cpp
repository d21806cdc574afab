/*
 * Script commands that turn their number arguments into the engine's ints, floats and vectors, run
 * gRainbows3D's hit tests and screen mappings, and return or write back the result. With the
 * project's debug setting non-zero, each hit test also draws the shape it tested, in a colour and
 * width chosen by the outcome.
 */
#include "gfx3d/picking_commands.h"

#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/screen_projection.h"
#include "runtime/number_convert.h"
#include "runtime/project_settings.h"

namespace {

constexpr uint32_t kHitColour = 0x0000FF;   // red
constexpr uint32_t kMissColour = 0x00FF00;  // green
// Marks a ray whose hit lies behind its origin.
constexpr uint32_t kBehindColour = 0x00FFFF;
constexpr float kHitWidth = 1;
constexpr float kMissWidth = 5;
// How far a ray that hits nothing is drawn.
constexpr float kMissedRayLength = 1000;

bool Debugging() { return gProjectSettings.debug != 0; }

}  // namespace

double CmdObjectHitsSphere(double n, double f, double x, double y, double z, double radius) {
  const Vector3 centre = VectorOf(x, y, z);
  const int hit =
      gRainbows3D->ObjectHitsSphere(NumberToInt32(n), NumberToInt32(f), centre, float(radius));
  if (Debugging()) {
    DrawDebugSphere(centre, float(radius), hit ? kHitColour : kMissColour,
                    hit ? kHitWidth : kMissWidth);
  }
  return hit;
}

double CmdObjectHitsBox(double n, double f, double x, double y, double z, double width,
                        double height) {
  const Vector3 centre = VectorOf(x, y, z);
  const float halfWidth = float(width) / 2;
  const float halfHeight = float(height) / 2;
  // The box's half-axes: a1 along x and a2 along z are both half the width, a3 along y half the
  // height; width 4 and height 2 give (2,0,0), (0,0,2) and (0,1,0).
  const Vector3 a1{halfWidth, 0, 0}, a2{0, 0, halfWidth}, a3{0, halfHeight, 0};
  const int hit = gRainbows3D->ObjectHitsBox(NumberToInt32(n), NumberToInt32(f), centre, a1, a2, a3);
  if (Debugging()) {
    gRainbows3D->DrawDebugBox(centre, a1, a2, a3, hit ? kHitColour : kMissColour,
                              hit ? kHitWidth : kMissWidth);
  }
  return hit;
}

double CmdRayHitsObject(double n, double f, double originX, double originY, double originZ,
                        double directionX, double directionY, double directionZ) {
  const Vector3 origin = VectorOf(originX, originY, originZ);
  const Vector3 direction = VectorOf(directionX, directionY, directionZ);
  const float distance =
      gRainbows3D->RayHitObject(NumberToInt32(n), NumberToInt32(f), origin, direction);
  if (Debugging()) {
    // A miss (distance 0) is drawn kMissedRayLength long; a negative distance gives a negative
    // length, so the line runs backwards from the origin to the hit behind it.
    const float length = distance != 0 ? distance : kMissedRayLength;
    const uint32_t colour = distance == 0 ? kHitColour : distance > 0 ? kMissColour : kBehindColour;
    gRainbows3D->DrawLine3D(origin, origin + NormalisedDirection(direction) * length, colour,
                            distance == 0 ? kHitWidth : kMissWidth);
  }
  return distance;
}

void CmdWorldToScreen(double x, double y, double z, double* screenX, double* screenY,
                      double* depth) {
  float sx = 0, sy = 0, d = 0;
  // A zero result returns before any output is written, so callers keep their own values when the
  // point has no screen position.
  if (WorldToScreen(float(x), float(y), float(z), &sx, &sy, &d) == 0) return;
  *screenX = sx;
  *screenY = sy;
  *depth = d;
}

void CmdScreenToWorld(double x, double y, double depth, double* worldX, double* worldY,
                      double* worldZ) {
  // Flips y to count from the bottom row: on a screen 480 high, y 0 becomes 479 and y 479 becomes
  // 0.
  const float windowY = float(gRainbows3D->device->screenHeight - 1) - float(y);
  float wx = 0, wy = 0, wz = 0;
  if (ScreenToWorld(float(x), windowY, float(depth), &wx, &wy, &wz) == 0) return;
  *worldX = wx;
  *worldY = wy;
  *worldZ = wz;
}
