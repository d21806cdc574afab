/*
 * Produces repeatable value noise from integer lattice points hashed to 0..1, with smoothstep
 * interpolation between them. FractalNoise sums layers of doubling frequency and halving weight.
 */
#include "noise.h"

#include <cmath>

namespace assets {
namespace {

double Lattice(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits of the mixed hash and divides by their maximum, giving 0..1 inclusive.
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smoothstep: 3t² − 2t³ has zero slope at 0 and 1, so no creases show at the lattice lines.
double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double tx = Smooth(x - x0), ty = Smooth(y - y0);
  const double top = Lattice(x0, y0, seed) + (Lattice(x0 + 1, y0, seed) - Lattice(x0, y0, seed)) * tx;
  const double bottom =
      Lattice(x0, y0 + 1, seed) + (Lattice(x0 + 1, y0 + 1, seed) - Lattice(x0, y0 + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each layer has its own seed, seed + i, so the layers do not repeat one another.
    sum += ValueNoise(x, y, seed + i) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  // Dividing by the summed weights, 1 + 0.5 + ..., keeps the result within 0..1.
  return sum / total;
}

}  // namespace assets
