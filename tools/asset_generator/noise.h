#pragma once

#include <cstdint>

// Repeatable randomness for the pictures and sounds: the same numbers on every run and every
// machine, so the generated files never change unless their drawing does.
namespace assets {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    // SplitMix64.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Below(int n) { return static_cast<int>(Unit() * n); }

 private:
  uint64_t state_;
};

// Smooth value noise in 0..1 over the plane, `octaves` layers each of twice the detail.
double FractalNoise(double x, double y, int octaves, uint32_t seed);

}  // namespace assets
