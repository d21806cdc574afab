/*
 * Checks, on the desktop build only, that the runtime's GcvtEquivalent, ItoaEquivalent and
 * AtofEquivalent give the same strings and values as DesktopGcvt, DesktopItoa and DesktopAtof.
 * Each test feeds both sides the same input and compares the results directly, and the fixture
 * skips every test on other targets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/build_target.h"
#include "runtime/desktop_c_library.h"

namespace {

// On the desktop build the real C library answers; our equivalents must give the same
// texts and values, since the other builds run the desktop rules through them.
class DesktopCLibrary : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp marks the test skipped and its body never runs, so the Desktop* calls
    // are reached only when kBuildTarget is Desktop.
    if (kBuildTarget != BuildTarget::Desktop) GTEST_SKIP() << "the desktop C library is not here";
  }
};

TEST_F(DesktopCLibrary, GcvtEquivalentMatchesTheLibrary) {
  const double special[] = {0, -0.0, 1, -1, 0.5, 1e10, 9999999999.5, 1e-5, 1e-300, 1e300,
                            5e-324, 1.7976931348623157e308, 0.1, 123456.789,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN()};
  char expected[64];
  char actual[64];
  for (double x : special) {
    EXPECT_STREQ(GcvtEquivalent(x, 10, actual), DesktopGcvt(x, 10, expected)) << x;
  }
  // A spread of magnitudes and digits.
  uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    // state >> 11 keeps the top 53 bits, and dividing by 2^53 gives a mantissa in [0, 1) that a
    // double holds exactly.
    const double mantissa = static_cast<double>(state >> 11) / 9007199254740992.0;
    // The exponent cycles from -30 to 30 through i % 61 and the sign alternates. For example, i =
    // 3 gives a negative value near 10^-27.
    const double x = (i % 2 ? -1 : 1) * mantissa * std::pow(10.0, (i % 61) - 30);
    // ASSERT stops at the first mismatch, so one divergence does not produce thousands of
    // failures.
    ASSERT_STREQ(GcvtEquivalent(x, 10, actual), DesktopGcvt(x, 10, expected)) << x;
  }
}

TEST_F(DesktopCLibrary, ItoaEquivalentMatchesTheLibrary) {
  for (int value : {0, 1, -1, 12345, -98765, INT32_MAX, INT32_MIN}) {
    char expected[16];
    char actual[16];
    EXPECT_STREQ(ItoaEquivalent(value, actual), DesktopItoa(value, expected));
  }
}

TEST_F(DesktopCLibrary, AtofEquivalentMatchesTheLibrary) {
  for (const char* text : {"12abc", "  -3.5e2", ".5", "+4", "1e", "1e+", "abc", "", "-", ".",
                           "0x10", "-0x1A", "inf", "nan", "1d2", "\v\f 9", "00012", "1.5e-3x",
                           "0.", "-.25", "9999999999999999999999", "1D+2", "1d-1x", "1e2d3", "-.5d1",
                           "0d5", "  7d1", "1q2", "+.e1", "-0"}) {
    const double expected = DesktopAtof(text);
    const double actual = AtofEquivalent(text);
    EXPECT_EQ(actual, expected) << '"' << text << '"';
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared separately, for example
    // for "-0".
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << '"' << text << '"';
  }
}

}  // namespace
