#pragma once
// Three-component float vectors of the 3D engine.
#include <cmath>

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

// Three numbers of the dialect (doubles) narrowed to a float vector, as the 3D commands take them.
inline Vector3 VectorOf(double x, double y, double z) { return {float(x), float(y), float(z)}; }

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The engine's one rule for making a direction unit length: vectors whose squared length is
// 1e-7 or less are left as they are, so tiny and zero vectors never divide by (nearly) zero.
inline Vector3 NormalisedDirection(Vector3 v) {
  const float squared = Dot(v, v);
  if (double(squared) > 1e-7) {
    const float length = std::sqrt(squared);
    if (length != 0.0f) return {v.x / length, v.y / length, v.z / length};
  }
  return v;
}
