/*
 * Tabulates how doubles become 32-bit integers in each build. NumberToInt32 truncates toward zero;
 * out of range it saturates on the handheld but gives INT32_MIN on the desktop. NumberToUInt32
 * saturates on the handheld and on the desktop wraps modulo 2^32, with 0 beyond the 64-bit range
 * and for NaN. Each case is checked for both targets explicitly, and once through the overload
 * without a target, which must follow kBuildTarget.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/number_convert.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct IntCase {
  double x;
  int32_t handheld;
  int32_t desktop;
};

TEST(NumberConvert, SignedTruncatesTowardZeroWithEachBuildsRangeRule) {
  const IntCase cases[] = {
      {0, 0, 0},
      {1.9, 1, 1},
      {-1.9, -1, -1},
      {2147483647.0, INT32_MAX, INT32_MAX},
      {2147483647.9, INT32_MAX, INT32_MAX},
      {-2147483648.0, INT32_MIN, INT32_MIN},
      {-2147483648.9, INT32_MIN, INT32_MIN},
      {2147483648.0, INT32_MAX, INT32_MIN},
      {-2147483649.0, INT32_MIN, INT32_MIN},
      {1e300, INT32_MAX, INT32_MIN},
      {-1e300, INT32_MIN, INT32_MIN},
      {kInf, INT32_MAX, INT32_MIN},
      {-kInf, INT32_MIN, INT32_MIN},
      {kNaN, 0, INT32_MIN},
  };
  // Rows such as 2147483648.0 give INT32_MAX on the handheld but INT32_MIN on the desktop, so each
  // row is checked for both targets.
  for (const IntCase& c : cases) {
    EXPECT_EQ(NumberToInt32(c.x, BuildTarget::Handheld), c.handheld) << c.x;
    EXPECT_EQ(NumberToInt32(c.x, BuildTarget::Desktop), c.desktop) << c.x;
    EXPECT_EQ(NumberToInt32(c.x), kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld);
  }
}

struct UIntCase {
  double x;
  uint32_t handheld;
  uint32_t desktop;
};

TEST(NumberConvert, UnsignedSaturatesOnTheHandheldAndWrapsOnTheDesktop) {
  const UIntCase cases[] = {
      {0, 0, 0},
      {3.99, 3, 3},
      {-0.5, 0, 0},
      {-1, 0, 0xFFFFFFFFu},
      {-2.7, 0, 0xFFFFFFFEu},
      {4294967295.0, UINT32_MAX, UINT32_MAX},
      {4294967296.0, UINT32_MAX, 0},
      {4294967297.5, UINT32_MAX, 1},
      {-4294967296.0, 0, 0},
      {1e19, UINT32_MAX, 0},   // beyond the 64-bit range
      {-1e19, 0, 0},
      {kInf, UINT32_MAX, 0},
      {-kInf, 0, 0},
      {kNaN, 0, 0},
  };
  for (const UIntCase& c : cases) {
    EXPECT_EQ(NumberToUInt32(c.x, BuildTarget::Handheld), c.handheld) << c.x;
    EXPECT_EQ(NumberToUInt32(c.x, BuildTarget::Desktop), c.desktop) << c.x;
    EXPECT_EQ(NumberToUInt32(c.x), kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld);
  }
}

TEST(NumberConvert, Low32BitsOfThe64BitTruncation) {
  EXPECT_EQ(NumberToLow32Bits(-1), 0xFFFFFFFFu);
  EXPECT_EQ(NumberToLow32Bits(16777215.9), 0xFFFFFFu);
  // 0x123456789ABC is exact as a double, and only its low 32 bits survive.
  EXPECT_EQ(NumberToLow32Bits(0x123456789ABC), 0x56789ABCu);
  // -2^63 is the lowest int64, whose low 32 bits are 0. +2^63 lies outside the int64 range and
  // must also give 0.
  EXPECT_EQ(NumberToLow32Bits(-9223372036854775808.0), 0u);
  EXPECT_EQ(NumberToLow32Bits(9223372036854775808.0), 0u);
}

TEST(NumberConvert, CountsReadAsUnsignedValues) {
  // 4294967295u must map to 4294967295, not -1, so the count is read as unsigned.
  EXPECT_EQ(CountToNumber(4294967295u), 4294967295.0);
  EXPECT_EQ(CountToNumber(0), 0.0);
}

}  // namespace
