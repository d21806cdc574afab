#include "devices/handheld/surface_rotozoom.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "devices/handheld/surface565.h"

double ParabolaSine(double degrees) {
  if (!std::isfinite(degrees)) degrees = 0.0;
  double angle = std::fmod(degrees, 360.0);
  if (angle < 0.0) angle += 360.0;
  // The parabola fits -180..180; sin(180 - a) = sin(a) folds the upper half there.
  if (angle > 180.0) angle = 180.0 - angle;
  const double x = angle / 57.296;
  const double y = 1.2732446 * x - 0.40528795 * x * std::fabs(x);
  return 0.225 * (y * std::fabs(y) - y) + y;
}

FixedSineCosine FixedRotation(double degrees) {
  if (!std::isfinite(degrees)) degrees = 0.0;  // as the sine counts it, for the cosine too
  return {int32_t(ParabolaSine(degrees) * 65536.0), int32_t(ParabolaSine(degrees + 90.0) * 65536.0)};
}

void Surface565::RotoZoom(double angle, Surface565& result) const {
  if (&result == this) {
    Surface565 turned;
    RotoZoom(angle, turned);
    result = std::move(turned);
    return;
  }
  result.Free();
  result.key = key;
  if (!HasPixels()) return;
  const int64_t side = int64_t(std::max(width, height)) * 142 / 100;
  if (!result.Allocate(side, side)) return;

  const FixedSineCosine turn = FixedRotation(angle);
  const int64_t centre = side / 2;
  bool keyFound = false;
  for (int64_t i = 0; i < side; ++i) {
    // Source position of the row's first pixel; each step right adds (cos, sin) in 16.16,
    // each term shifted on its own.
    const int64_t rowX = width / 2 - (((i - centre) * turn.sine) >> 16);
    const int64_t rowY = height / 2 + (((i - centre) * turn.cosine) >> 16);
    int64_t alongX = -centre * turn.cosine;
    int64_t alongY = -centre * turn.sine;
    uint16_t* out = result.pixels + i * side;
    for (int64_t j = 0; j < side; ++j, alongX += turn.cosine, alongY += turn.sine) {
      const int64_t sourceX = rowX + (alongX >> 16);
      const int64_t sourceY = rowY + (alongY >> 16);
      const bool inside = uint64_t(sourceX) < uint64_t(width) && uint64_t(sourceY) < uint64_t(height);
      const uint16_t pixel = inside ? pixels[sourceY * width + sourceX] : key;
      keyFound |= pixel == key;
      out[j] = pixel;
    }
  }
  result.hasKey = keyFound;
}
