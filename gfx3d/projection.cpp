/*
 * Computes the numbers for the switch to 3D: the viewport moved to a bottom-left origin, the box's
 * half-extents from a polynomial tangent of half the field of view scaled by the aspect ratio, and
 * the tangent kept in fovTangent.
 */
#include "gfx3d/projection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMaxTangentAngle = 89.0f;

}  // namespace

float TangentPolynomial(float h) {
  const float s = h * h;
  return h * (1 + s * (0.333331f + s * (0.133392f + s * (0.0533741f +
                s * (0.0245651f + s * (0.00290052f + s * 0.00951681f))))));
}

ProjectionSetup ComputeProjection(float nearPlane, float farPlane, float fieldOfView, int x, int y,
                                  int width, int height, int screenHeight) {
  ProjectionSetup setup;
  setup.viewportX = x;
  // On a screen 480 high, a viewport at y 0 and 100 high starts at GL y 380.
  setup.viewportY = screenHeight - y - height;
  setup.viewportWidth = width;
  setup.viewportHeight = height;
  setup.nearPlane = nearPlane;
  setup.farPlane = farPlane;
  const float aspect = height != 0 ? float(width) / float(height) : 1.0f;

  setup.orthographic = !(fieldOfView > 0);
  float ymax = 0;
  if (setup.orthographic) {
    // A field of view of 0 or less is negated: -30 gives nearPlane x tan(15 degrees, in radians) x
    // 100.
    ymax = nearPlane * TangentPolynomial(-fieldOfView * kPi / 360.0f) * 100.0f;
    setup.fovTangent = std::tan(kMaxTangentAngle / kDegreesPerRadian);
  } else {
    ymax = nearPlane * TangentPolynomial(fieldOfView * kPi / 360.0f);
    const float angle = std::min(fieldOfView + 5.0f, kMaxTangentAngle);
    setup.fovTangent = std::tan(angle / kDegreesPerRadian);
  }
  setup.left = -ymax * aspect;
  setup.right = ymax * aspect;
  setup.bottom = -ymax;
  setup.top = ymax;
  return setup;
}
