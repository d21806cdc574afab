#pragma once

#include <cstdint>

// The shape of an array of the dialect: up to four dimensions, the first subscript fastest.
// Element (a, b, c, d) lies at index a + b x stride1 + c x stride2 + d x stride3.
struct ArrayShape {
  int32_t stride1 = 0;
  int32_t stride2 = 0;
  int32_t stride3 = 0;
  int32_t size0 = 0;
  int32_t size1 = 0;
  int32_t size2 = 0;
  int32_t size3 = 0;
  int32_t dims = 0;

  // The shape that dimensioning with these sizes gives: each size truncated toward zero,
  // `dims` counting up to the last size that is not 0 (so 0.5 counts as given while its size
  // is 0). s0 comes in already raised to 0 when it was below 1.
  static ArrayShape FromSizes(double s0, double s1, double s2, double s3);

  // The subscript test: no subscript negative, a below size0, and in each later dimension
  // the subscript below its size, or 0 when that size is 0. A negative size admits nothing.
  bool Contains(int a, int b, int c, int d) const {
    if ((a | b | c | d) < 0 || a >= size0) return false;
    return InLaterDimension(b, size1) && InLaterDimension(c, size2) &&
           InLaterDimension(d, size3);
  }

  int IndexOf(int a, int b, int c, int d) const {
    return a + b * stride1 + c * stride2 + d * stride3;
  }

  // Sizes 0 to 3 by number; 0 for any other.
  int32_t Size(int dimension) const;

 private:
  static bool InLaterDimension(int subscript, int32_t size) {
    return size != 0 ? subscript < size : subscript == 0;
  }
};

// The element count of a shape: s0 (0 or at least 1) times the later sizes, each of those
// counting as 1 when below 1, multiplied as numbers and truncated. -1 when the count is not a
// number or is above `limit`, so that a huge shape never wraps into a small one.
int64_t ShapeElementCount(double s0, double s1, double s2, double s3, int64_t limit);
