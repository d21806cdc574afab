/*
 * Tests the string operators: concatenation with strings, C texts, ints, floats and doubles on
 * either side, append-assignment, and the six comparisons between two strings or a string and a
 * number. Number text and the reading of text as a number differ between builds, so BuildText and
 * kBuildTarget pick the expected result. Comparisons give 1 or 0 as a double, and each is checked
 * for every mix of BasicString and C text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/string_operators.h"

namespace {

// What the number text of this build looks like, for results that contain one.
const char* BuildText(const char* handheld, const char* desktop) {
  return kBuildTarget == BuildTarget::Desktop ? desktop : handheld;
}

// Whole numbers print with no decimal point; a leading zero before the point is dropped on the
// handheld only. A float is widened to double, so 0.1f shows as 0.1000000015.
TEST(StringOperators, ConcatenationOfEveryOperandKind) {
  const BasicString s("ab");
  EXPECT_STREQ((s + BasicString("cd")).CStr(), "abcd");
  EXPECT_STREQ((s + "cd").CStr(), "abcd");
  EXPECT_STREQ(("cd" + s).CStr(), "cdab");
  EXPECT_STREQ((s + 12).CStr(), "ab12");
  EXPECT_STREQ((s + -3).CStr(), "ab-3");
  EXPECT_STREQ((s + 0.5).CStr(), BuildText("ab.5", "ab0.5"));
  EXPECT_STREQ((s + 0.1f).CStr(), BuildText("ab.1000000015", "ab0.1000000015"));
  EXPECT_STREQ((3 + s).CStr(), "3ab");
  EXPECT_STREQ((2.5 + s).CStr(), "2.5ab");
  EXPECT_STREQ((1.5f + s).CStr(), "1.5ab");
  EXPECT_STREQ(Concat("Points= ", 12).CStr(), "Points= 12");
  EXPECT_STREQ(Concat("Counter= ", 7.0).CStr(), "Counter= 7");
  EXPECT_STREQ(Concat("x", 0.5).CStr(), BuildText("x.5", "x0.5"));
  EXPECT_STREQ(Concat("x", 0.25f).CStr(), BuildText("x.25", "x0.25"));
  EXPECT_STREQ(Concat(3, "px").CStr(), "3px");
  EXPECT_STREQ(Concat(1e20, "!").CStr(), BuildText("1.000000000e+20!", "1e+020!"));
  EXPECT_STREQ(Concat(2.5f, "!").CStr(), "2.5!");
  EXPECT_STREQ(Concat("ab", "cd").CStr(), "abcd");
  EXPECT_STREQ((BasicString() + BasicString()).CStr(), "");
  // Even the sum of two empty strings has a capacity of 512.
  EXPECT_EQ((BasicString() + BasicString()).Capacity(), 512u);
}

// The sum is a new string and the left operand keeps its text.
TEST(StringOperators, ConcatenationLeavesItsOperandsAlone) {
  const BasicString left("Highscore : ");
  const BasicString line = left + 1500;
  EXPECT_STREQ(line.CStr(), "Highscore : 1500");
  EXPECT_STREQ(left.CStr(), "Highscore : ");
}

// 5.0 and 6.0f print as "5" and "6", and appending s to itself doubles "abc456", so the append
// must cope with source and target being the same string.
TEST(StringOperators, AppendAssignment) {
  BasicString s("a");
  s += BasicString("b");
  s += "c";
  s += 4;
  s += 5.0;
  s += 6.0f;
  s += s;
  EXPECT_STREQ(s.CStr(), "abc456abc456");
  BasicString grown;
  for (int i = 0; i < 200; ++i) grown += "xyz";
  EXPECT_EQ(grown.Length(), 600);
  // 200 appends of 3 bytes reach 600 and sit in a capacity of 1024, as in the hex test.
  EXPECT_EQ(grown.Capacity(), 1024u);
}

// One string pair with its six expected results in the order of kRelations.
struct StringRelationCase {
  const char* left;
  const char* right;
  // Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual
  double expected[6];
};

// Index r of every expected array means kRelations[r]; mirror in the number test relies on this
// order.
constexpr Relation kRelations[] = {Relation::Less,           Relation::LessOrEqual,
                                   Relation::Greater,        Relation::GreaterOrEqual,
                                   Relation::Equal,          Relation::NotEqual};

TEST(StringOperators, CompareStringsForEveryOperandPair) {
  // Bytes compare in order: "B" is below "a" since upper-case letters come first, and a prefix is
  // less than the longer text.
  const StringRelationCase cases[] = {
      {"abc", "abd", {1, 1, 0, 0, 0, 1}},
      {"abc", "ab", {0, 0, 1, 1, 0, 1}},
      {"", "", {0, 1, 0, 1, 1, 0}},
      {"abc", "abc", {0, 1, 0, 1, 1, 0}},
      {"\xE9", "z", {0, 0, 1, 1, 0, 1}},  // bytes compare unsigned
      {"B", "a", {1, 1, 0, 0, 0, 1}},
  };
  for (const StringRelationCase& c : cases) {
    const BasicString left(c.left);
    const BasicString right(c.right);
    for (int r = 0; r < 6; ++r) {
      const double expected = c.expected[r];
      EXPECT_EQ(CompareStrings(kRelations[r], left, right), expected) << c.left << " " << r;
      EXPECT_EQ(CompareStrings(kRelations[r], left, c.right), expected) << c.left << " " << r;
      EXPECT_EQ(CompareStrings(kRelations[r], c.left, right), expected) << c.left << " " << r;
      EXPECT_EQ(CompareStrings(kRelations[r], c.left, c.right), expected) << c.left << " " << r;
    }
    // The operators must agree with CompareStrings, with C text on either side.
    EXPECT_EQ(left < right, c.expected[0]);
    EXPECT_EQ(left <= c.right, c.expected[1]);
    EXPECT_EQ(c.left > right, c.expected[2]);
    EXPECT_EQ(left >= right, c.expected[3]);
    EXPECT_EQ(left == right, c.expected[4]);
    EXPECT_EQ(c.left != right, c.expected[5]);
  }
}

TEST(StringOperators, StringEqualityComparesLengthsFirst) {
  BasicString embedded("abX");
  // The string now holds three bytes with a zero at the end, so as strings the lengths 3 and 2
  // differ and they are unequal.
  embedded.SetCharAt(2, 0);
  const BasicString plain("ab");
  EXPECT_EQ(embedded == plain, 0);
  EXPECT_EQ(embedded != plain, 1);
  EXPECT_EQ(embedded == "ab", 1);  // a C text has only its visible bytes
}

// The text is read as a number, and unreadable text counts as 0: "abc" equals 0, and "-2.5xyz"
// reads -2.5, which is below -2. Against NaN every relation is false except not-equal.
TEST(StringOperators, CompareStringNumber) {
  struct Case {
    const char* text;
    double number;
    double textFirst[6];
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"10", 9, {0, 0, 1, 1, 0, 1}},
      {"1e2", 100, {0, 1, 0, 1, 1, 0}},
      {"abc", 0, {0, 1, 0, 1, 1, 0}},
      {"", 0, {0, 1, 0, 1, 1, 0}},
      {"-2.5xyz", -2, {1, 1, 0, 0, 0, 1}},
      {"5", nan, {0, 0, 0, 0, 0, 1}},
  };
  // The same relation in the other order: <  becomes >, and so on.
  const int mirror[6] = {2, 3, 0, 1, 4, 5};
  // With the number first the relation flips: 9 < "10" uses the text-first Greater result for "10"
  // and 9, which is 1.
  for (const Case& c : cases) {
    const BasicString text(c.text);
    for (int r = 0; r < 6; ++r) {
      const double textFirst = c.textFirst[r];
      const double numberFirst = c.textFirst[mirror[r]];
      EXPECT_EQ(CompareStringNumber(kRelations[r], text, c.number), textFirst) << c.text << r;
      EXPECT_EQ(CompareStringNumber(kRelations[r], c.text, c.number), textFirst) << c.text << r;
      EXPECT_EQ(CompareStringNumber(kRelations[r], c.number, text), numberFirst) << c.text << r;
      EXPECT_EQ(CompareStringNumber(kRelations[r], c.number, c.text), numberFirst) << c.text << r;
    }
  }
  const BasicString ten("10");
  EXPECT_EQ(ten > 9, 1);
  // 9.5f is widened to double before comparing.
  EXPECT_EQ(ten > 9.5f, 1);
  EXPECT_EQ(ten > 10.5, 0);
  EXPECT_EQ(9 < ten, 1);
  EXPECT_EQ(BasicString("1e2") == 100, 1);
  EXPECT_EQ(BasicString("abc") == 0, 1);
  EXPECT_EQ(0 == BasicString("abc"), 1);
  EXPECT_EQ(BasicString("3") != 3.0f, 0);
  EXPECT_EQ(BasicString("nan") != nan, 1);
  EXPECT_EQ(BasicString("nan") == nan, 0);
}

TEST(StringOperators, TextNumberReadingFollowsTheBuild) {
  // strtod reads hexadecimal on the handheld; atof on the desktop stops at the "x".
  EXPECT_EQ(BasicString("0x10") == 16, kBuildTarget == BuildTarget::Desktop ? 0 : 1);
  EXPECT_EQ(CompareStringNumber(Relation::Equal, "0x10", 0.0),
            kBuildTarget == BuildTarget::Desktop ? 1 : 0);
}

// CompareNumber takes the number by pointer and gives -1, 0 or 1; "abc" reads as 0 and so is below
// 100.
TEST(StringOperators, ThreeWayMembers) {
  const double hundred = 100;
  EXPECT_EQ(BasicString("99").CompareNumber(&hundred), -1);
  EXPECT_EQ(BasicString("1e2").CompareNumber(&hundred), 0);
  EXPECT_EQ(BasicString("abc").CompareNumber(&hundred), -1);
  EXPECT_EQ(BasicString("101").CompareNumber(&hundred), 1);
  EXPECT_LT(BasicString("a").Compare("b"), 0);
}

}  // namespace
