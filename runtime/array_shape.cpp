#include "runtime/array_shape.h"

#include "runtime/number_convert.h"

namespace {

// Strides are products of sizes. For a shape whose sizes are all at least 0 they are at most
// the element count; with a negative size no subscript of that dimension passes the test, so
// the strides are never used and wrap harmlessly in unsigned arithmetic.
int32_t SizeProduct(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) * static_cast<uint32_t>(y));
}

int DimensionsGiven(double s0, double s1, double s2, double s3) {
  if (s3 != 0) return 4;
  if (s2 != 0) return 3;
  if (s1 != 0) return 2;
  if (s0 != 0) return 1;
  return 0;
}

double CountsAtLeastOne(double size) { return size < 1 ? 1 : size; }

}  // namespace

ArrayShape ArrayShape::FromSizes(double s0, double s1, double s2, double s3) {
  ArrayShape shape;
  shape.size0 = NumberToInt32(s0);
  shape.size1 = NumberToInt32(s1);
  shape.size2 = NumberToInt32(s2);
  shape.size3 = NumberToInt32(s3);
  shape.stride1 = shape.size0;
  shape.stride2 = SizeProduct(shape.stride1, shape.size1);
  shape.stride3 = SizeProduct(shape.stride2, shape.size2);
  shape.dims = DimensionsGiven(s0, s1, s2, s3);
  return shape;
}

int32_t ArrayShape::Size(int dimension) const {
  switch (dimension) {
    case 0: return size0;
    case 1: return size1;
    case 2: return size2;
    case 3: return size3;
    default: return 0;
  }
}

int64_t ShapeElementCount(double s0, double s1, double s2, double s3, int64_t limit) {
  if (s0 == 0) return 0;  // later sizes, however large, add nothing
  const double count = s0 * CountsAtLeastOne(s1) * CountsAtLeastOne(s2) * CountsAtLeastOne(s3);
  if (!(count <= static_cast<double>(limit))) return -1;  // also NaN
  return static_cast<int64_t>(count);
}
