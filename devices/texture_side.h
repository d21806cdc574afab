#pragma once
#include <cstdint>

// The side of a texture that holds a picture side: the smallest power of two that is at least
// smallest and not below side. Sides beyond the largest power of two an int32 holds give that
// power, so no caller overflows on a side read from a file or a program.
inline int32_t PowerOfTwoSide(int64_t side, int32_t smallest) {
  constexpr int32_t kLargestSide = int32_t{1} << 30;
  int32_t texture = smallest;
  while (texture < side && texture < kLargestSide) texture <<= 1;
  return texture;
}
