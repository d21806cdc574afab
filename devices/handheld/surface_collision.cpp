#include <algorithm>

#include "devices/handheld/surface565.h"

namespace {

// Whether some position of two equally long rows holds a non-key pixel in both. The whole row
// is tested at once (no early exit inside it) so that the loop runs as vector code.
bool RowsCollide(const uint16_t* a, uint16_t keyA, const uint16_t* b, uint16_t keyB,
                 int32_t count) {
  unsigned hit = 0;
  for (int32_t i = 0; i < count; ++i) hit |= unsigned(a[i] != keyA) & unsigned(b[i] != keyB);
  return hit != 0;
}

}  // namespace

bool Surface565::Collides(int32_t x, int32_t y, const Surface565& other, int32_t otherX,
                          int32_t otherY) const {
  if (!HasPixels() || !other.HasPixels()) return false;
  const int64_t left = std::max<int64_t>(x, otherX);
  const int64_t right = std::min(int64_t(x) + width, int64_t(otherX) + other.width);
  const int64_t top = std::max<int64_t>(y, otherY);
  const int64_t bottom = std::min(int64_t(y) + height, int64_t(otherY) + other.height);
  // Touching edges overlap in no pixel.
  if (right <= left || bottom <= top) return false;
  // The answer does not depend on the order in which the positions are visited; rows keep the
  // reads sequential.
  const int32_t count = int32_t(right - left);
  for (int64_t row = top; row < bottom; ++row) {
    const uint16_t* a = pixels + (row - y) * width + (left - x);
    const uint16_t* b = other.pixels + (row - otherY) * other.width + (left - otherX);
    if (RowsCollide(a, key, b, other.key, count)) return true;
  }
  return false;
}
