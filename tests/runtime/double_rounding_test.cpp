#include <gtest/gtest.h>

#include "runtime/basic_string.h"
#include "runtime/number_convert.h"

// A program's numbers are doubles, and every step of its arithmetic is rounded to a double, in
// every build. A processor that kept wider intermediates (the 32-bit x86 FPU's 80 bits) would
// give each case below one step apart. The operands are volatile so that the compiler cannot
// work the result out at build time, where it would round as a double whatever the build does.
namespace {

TEST(DoubleRounding, AProductThatRoundsToAWholeNumberTruncatesToIt) {
  // k / 255 and k / 100 are a little short of their fractions, and the products' exact values
  // a little short of k: rounded to a double they are exactly k.
  for (const int k : {1, 2, 12, 128, 254}) {
    volatile double fraction = k / 255.0;
    EXPECT_EQ(NumberToInt32(fraction * 255), k) << k << " / 255";
    EXPECT_EQ(NumberToLow32Bits(-fraction * 255), uint32_t(-k)) << "-" << k << " / 255";
  }
  for (const int k : {3, 12, 49, 99}) {
    volatile double fraction = k / 100.0;
    EXPECT_EQ(NumberToInt32(fraction * 100), k) << k << " / 100";
  }
}

TEST(DoubleRounding, EachSumIsRoundedBeforeTheNextStep) {
  // 2^53 + 1 is not a double: the sum rounds to 2^53 (to even), and the difference is 0.
  volatile double big = 9007199254740992.0;
  volatile double one = 1;
  EXPECT_STREQ(BasicString(big + one - big).CStr(), "0");
  // 0.1 + 0.2 rounds to the double above 0.3 before 0.3 is taken away; kept exact, the
  // difference would be half as large.
  volatile double tenth = 0.1;
  volatile double fifth = 0.2;
  EXPECT_EQ(tenth + fifth - 0.3, 5.5511151231257827e-17);
}

}  // namespace
