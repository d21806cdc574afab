/*
 * Fixes the text forms of numbers in both builds. On the handheld, WriteNumberText uses 10
 * significant digits, no leading zero before the point, and lower-case inf and nan. On the desktop
 * it uses the library's forms: a leading 0, three-digit exponents and 1.#INF. FormatNumberText
 * exposes the step before the final fix-up at any precision. The tests also cover BasicString's
 * number constructors and Assign, WriteIntegerText, ReadNumberText with each build's parsing
 * rules, CmdFormatNumber's fixed-width fields cut at 511 characters, and CmdNumberTextLength.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "runtime/number_text.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns a std::string so the table rows compare by content rather than by pointer.
std::string NumberText(double x, BuildTarget target) {
  char buffer[kNumberTextRoom];
  WriteNumberText(x, target, buffer);
  return buffer;
}

struct TextCase {
  double x;
  const char* handheld;
  const char* desktop;
};

// The desktop column is what the desktop C library's _gcvt gives with 10 digits.
const TextCase kTextCases[] = {
    {0, "0", "0"},
    {1, "1", "1"},
    {-1, "-1", "-1"},
    {10, "10", "10"},
    {100, "100", "100"},
    {1000000, "1000000", "1000000"},
    {0.5, ".5", "0.5"},
    {-0.5, "-.5", "-0.5"},
    {-0.25, "-.25", "-0.25"},
    {0.05, ".05", "0.05"},
    {1.5, "1.5", "1.5"},
    {123.456, "123.456", "123.456"},
    {1.0 / 3, ".3333333333", "0.3333333333"},
    {2.0 / 3, ".6666666667", "0.6666666667"},
    {3.14159265358979, "3.141592654", "3.141592654"},
    {1234567890, "1234567890", "1234567890"},
    {9999999999.0, "9999999999", "9999999999"},
    {12345678901.0, "1.234567890e+10", "1.23456789e+010"},
    {1e10, "1.000000000e+10", "1e+010"},
    {1e20, "1.000000000e+20", "1e+020"},
    {-1e20, "-1.000000000e+20", "-1e+020"},
    {1e100, "1.000000000e+100", "1e+100"},
    {0.0001, ".0001", "0.0001"},
    {0.00015, ".00015", "0.00015"},
    {0.00001, "1.000000000e-05", "1e-005"},
    {4294967295.0, "4294967295", "4294967295"},
    {static_cast<double>(0.1f), ".1000000015", "0.1000000015"},
    {static_cast<double>(1.1f), "1.100000024", "1.100000024"},
    {0.99999999995, ".9999999999", "0.9999999999"},
    {kInf, "inf", "1.#INF"},
    {-kInf, "-inf", "-1.#INF"},
    {kNaN, "nan", "1.#QNAN"},
};

TEST(NumberText, EachBuildsForm) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(NumberText(c.x, BuildTarget::Handheld), c.handheld) << c.x;
    EXPECT_EQ(NumberText(c.x, BuildTarget::Desktop), c.desktop) << c.x;
  }
}

// Values whose rounding to 10 digits carries into the next power of ten, at each place where
// that changes the form: into the exponent form, out of it, across a decade inside either.
TEST(NumberText, RoundingThatCarriesIntoTheNextForm) {
  // 9999999999.5 rounds to 10000000000, which has eleven digits, so it switches to the exponent
  // form. 999999999.95 rounds up to 1000000000, which has ten digits and stays plain.
  const std::pair<double, const char*> cases[] = {
      {9999999999.5, "1.000000000e+10"},      {-9999999999.5, "-1.000000000e+10"},
      {99999999995.0, "1.000000000e+11"},     {9.99999999951e99, "1.000000000e+100"},
      {999999999.95, "1000000000"},           {0.999999999951, "1"},
      {-0.999999999951, "-1"},                {0.0000999999999951, ".0001"},
      {0.00000999999999951, "1.000000000e-05"}, {9.9999999995e-100, "9.999999999e-100"},
  };
  for (const auto& [x, text] : cases) {
    EXPECT_EQ(NumberText(x, BuildTarget::Handheld), text) << x;
  }
  // The same at other precisions: the zeros stay in the exponent form.
  char buffer[kNumberTextRoom];
  // At 3 digits, 999.5 rounds to 1000, four digits, so the exponent form keeps the zeros as 1.00.
  // 99.95 rounds to 100, which fits.
  EXPECT_STREQ(FormatNumberText(999.5, 3, buffer), "1.00e+03");
  EXPECT_STREQ(FormatNumberText(-999.5, 3, buffer), "-1.00e+03");
  EXPECT_STREQ(FormatNumberText(99.95, 3, buffer), "100");
  // At 1 digit, 9.5 rounds to 10, so the result is 1e+01.
  EXPECT_STREQ(FormatNumberText(9.5, 1, buffer), "1e+01");
}

TEST(NumberText, NegativeZeroReadsZeroOnTheHandheld) {
  EXPECT_EQ(NumberText(-0.0, BuildTarget::Handheld), "0");
  // A product that yields negative zero must also print without a minus sign.
  EXPECT_EQ(NumberText(0 * -1.0, BuildTarget::Handheld), "0");
}

TEST(NumberText, EveryNaNReadsNanOnTheHandheld) {
  volatile double zero = 0;
  volatile double minusOne = -1;
  // NaNs from several operations, with either sign bit, must all read nan. The volatile operands
  // keep the compiler from folding them.
  for (double nan : {kNaN, -kNaN, zero / zero, std::sqrt(minusOne), std::log(minusOne)}) {
    ASSERT_TRUE(std::isnan(nan));
    EXPECT_EQ(NumberText(nan, BuildTarget::Handheld), "nan") << std::signbit(nan);
  }
}

TEST(NumberText, FormatNumberTextStepsBeforeTheFinalFixUp) {
  // Zero keeps ".0" here; the string constructor turns it into "0".
  char buffer[kNumberTextRoom];
  EXPECT_STREQ(FormatNumberText(0, 10, buffer), ".0");
  EXPECT_STREQ(FormatNumberText(-1.5, 10, buffer), "-1.5");
  EXPECT_STREQ(FormatNumberText(1234567890, 10, buffer), "1234567890");
  EXPECT_STREQ(FormatNumberText(250, 3, buffer), "250");
  // 2500 needs four digits at precision 3, so it takes the exponent form, while 250 fits in three
  // digits.
  EXPECT_STREQ(FormatNumberText(2500, 3, buffer), "2.50e+03");
}

TEST(NumberText, StringConstructorsAndAssignUseThisBuildsForm) {
  for (const TextCase& c : kTextCases) {
    const char* expected = kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld;
    BasicString s(c.x);
    EXPECT_STREQ(s.CStr(), expected);
    EXPECT_EQ(s.Length(), static_cast<int>(std::strlen(expected)));
    // Every string built from a number gets a 512-byte buffer, whatever the text's length.
    EXPECT_EQ(s.Capacity(), 512u);
  }
  BasicString fromFloat(0.1f);
  EXPECT_STREQ(fromFloat.CStr(), kBuildTarget == BuildTarget::Desktop ? "0.1000000015" : ".1000000015");

  BasicString target("a longer text that stays in its buffer");
  const char* buffer = target.Text();
  target.Assign(2.5);
  EXPECT_STREQ(target.CStr(), "2.5");
  // Assign writes into the existing buffer, so the pointer from Text() is unchanged.
  EXPECT_EQ(target.Text(), buffer);
  // The float is widened to a double first, so 1.1f shows its binary error in ten digits.
  target.Assign(1.1f);
  EXPECT_STREQ(target.CStr(), "1.100000024");
}

TEST(NumberText, IntegerText) {
  struct Case {
    int value;
    const char* text;
  };
  for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{-42, "-42"}, Case{INT32_MAX, "2147483647"},
                 Case{INT32_MIN, "-2147483648"}}) {
    for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
      char buffer[kNumberTextRoom];
      WriteIntegerText(c.value, target, buffer);
      EXPECT_STREQ(buffer, c.text);
    }
    BasicString s(c.value);
    EXPECT_STREQ(s.CStr(), c.text);
    EXPECT_EQ(s.Capacity(), 512u);
    BasicString assigned;
    assigned.Assign(c.value);
    EXPECT_STREQ(assigned.CStr(), c.text);
  }
}

TEST(NumberText, ReadingTextAsANumber) {
  struct Case {
    const char* text;
    double handheld;
    double desktop;
  };
  // The handheld reads hex and inf but stops at d. The desktop reads d or D as an exponent marker
  // but gives 0 for hex and inf, so "1d2" reads 1 on the handheld and 100 on the desktop.
  const Case cases[] = {
      {"12abc", 12, 12},
      {"  -3.5e2", -350, -350},
      {"\t\n 7", 7, 7},
      {".5", 0.5, 0.5},
      {"+4", 4, 4},
      {"1e2", 100, 100},
      {"1e", 1, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {".", 0, 0},
      {"0x10", 16, 0},
      {"-0x10", -16, 0},
      {"inf", kInf, 0},
      {"1d2", 1, 100},
      {"1D+2x", 1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadNumberText(c.text, BuildTarget::Handheld), c.handheld) << c.text;
    EXPECT_EQ(ReadNumberText(c.text, BuildTarget::Desktop), c.desktop) << c.text;
    EXPECT_EQ(BasicString(c.text).ToNumber(),
              kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld);
  }
  // NaN is checked with isnan because EXPECT_EQ never finds a NaN equal to itself.
  EXPECT_TRUE(std::isnan(ReadNumberText("nan", BuildTarget::Handheld)));
  EXPECT_EQ(ReadNumberText("nan", BuildTarget::Desktop), 0);
  EXPECT_EQ(BasicString().ToNumber(), 0);
}

TEST(NumberText, ToNumberReadsTheBufferNotTheLength) {
  // A writer that has not synchronised the length yet: the text is read all the same.
  BasicString s;
  std::strcpy(s.GetBuffer(16), "42");
  EXPECT_EQ(s.Length(), 0);
  EXPECT_EQ(s.ToNumber(), 42);
}

TEST(NumberText, FormatNumber) {
  struct Case {
    double width, decimals, x;
    const char* text;
  };
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 2.25 at one decimal gives 2.2.
  // A width of 8.9 and decimals of 2.9 act as 8 and 2, and a negative width left-aligns.
  const Case cases[] = {
      {8, 2, 3.14159, "    3.14"},
      {-8, 2, 3.14159, "3.14    "},
      {0, 0, 2.5, "2"},
      {0, 0, 3.5, "4"},
      {1, 3, -0.5, "-0.500"},
      {6, 1, 2.25, "   2.2"},
      {8.9, 2.9, 1, "    1.00"},
      {0, 2, 1e10, "10000000000.00"},
      {0, -3, 2.4, "2"},  // negative decimals count as none
  };
  for (const Case& c : cases) {
    BasicString s = CmdFormatNumber(c.width, c.decimals, c.x);
    EXPECT_STREQ(s.CStr(), c.text) << c.width << " " << c.decimals << " " << c.x;
    EXPECT_EQ(s.Length(), static_cast<int>(std::strlen(c.text)));
    EXPECT_EQ(s.Capacity(), 512u);
  }
}

TEST(NumberText, FormatNumberCutsLongFieldsAtTheBuffer) {
  // A width of 2000 cannot fit, so the field stops at 511 characters of padding and the 7 at its
  // right end is cut off.
  const BasicString wide = CmdFormatNumber(2000, 0, 7);
  EXPECT_EQ(wide.Length(), 511);
  EXPECT_EQ(std::string(wide.CStr()), std::string(511, ' '));

  // Left-aligned, the number comes first and the padding is cut instead.
  const BasicString leftWide = CmdFormatNumber(-1e9, 1, 7);
  EXPECT_EQ(leftWide.Length(), 511);
  EXPECT_EQ(std::string(leftWide.CStr(), 4), "7.0 ");

  // The text is cut to 511 characters: 0.5 followed by 508 zeros.
  const BasicString manyDecimals = CmdFormatNumber(0, 1e9, 0.5);
  EXPECT_EQ(manyDecimals.Length(), 511);
  EXPECT_EQ(std::string(manyDecimals.CStr()), "0." + std::string(509, '0').replace(0, 1, "5"));

  // 1e308 written in full with a width of 1e9 would exceed the buffer, so the leading spaces fill
  // all 511 characters.
  const BasicString huge = CmdFormatNumber(1e9, -5, 1e308);
  EXPECT_EQ(huge.Length(), 511);
  EXPECT_EQ(std::string(huge.CStr()), std::string(511, ' '));
}

TEST(NumberText, TextLength) {
  const double len05 = CmdNumberTextLength(0.5);
  const double len1e20 = CmdNumberTextLength(1e20);
  EXPECT_EQ(CmdNumberTextLength(100), 3);
  // On the desktop 0.5 prints as 0.5 (3 characters), but on the handheld as .5 (2). Likewise 1e20
  // prints as 1e+020 (6) or 1.000000000e+20 (15).
  EXPECT_EQ(len05, kBuildTarget == BuildTarget::Desktop ? 3 : 2);
  EXPECT_EQ(len1e20, kBuildTarget == BuildTarget::Desktop ? 6 : 15);
}

}  // namespace
