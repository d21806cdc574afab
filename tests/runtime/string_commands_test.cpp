/*
 * Tests the string commands: taking a middle part, finding and replacing text, case change,
 * character codes, hex text of bytes, length, and the first-of and first-not-of searches. The
 * middle-part and code-to-character commands take a build target, so cases run under both the
 * handheld and desktop rules, and calls without a target must follow kBuildTarget. Results are
 * checked both as C text and by Length, so a stored length that disagrees with the bytes shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/string_commands.h"

namespace {

// One middle-part case: the text, a 0-based start and a count as doubles, and the expected result.
struct MidCase {
  const char* text;
  double start, count;
  const char* result;
};

TEST(StringCommands, MidText) {
  // Start is 0-based, so "abcdef" from 2 for 3 gives "cde". Fractions are cut toward zero: 1.9 and
  // 2.9 act as 1 and 2 and give "bc", 0.5 and 0.5 give "". A start at or past the end, a negative
  // start or a negative count gives "", and a count past the end stops at the end.
  const MidCase cases[] = {
      {"abcdef", 2, 3, "cde"},   {"abcdef", 4, 10, "ef"},  {"abcdef", 6, 1, ""},
      {"abcdef", 7, 1, ""},      {"abcdef", -1, 3, ""},    {"abcdef", 0, 0, ""},
      {"abcdef", 1.9, 2.9, "bc"}, {"abcdef", 0, 6, "abcdef"}, {"", 0, 5, ""},
      {"abcdef", 3, -2, ""},     {"abcdef", 2, 1e300, "cdef"}, {"abcdef", 1e300, 2, ""},
      {"abcdef", 0.5, 0.5, ""},
  };
  // These cases give the same result under both builds' rules.
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    for (const MidCase& c : cases) {
      const BasicString result = CmdMidText(BasicString(c.text), c.start, c.count, target);
      EXPECT_STREQ(result.CStr(), c.result) << c.text << " " << c.start << " " << c.count;
      EXPECT_EQ(result.Length(), static_cast<int>(std::strlen(c.result)));
    }
  }
}

TEST(StringCommands, MidTextReadsTheEndAsUnsignedByEachBuildsRule) {
  // start + count = -8: the handheld reads 0 (count stays negative: empty), the desktop
  // reads 4294967288, beyond the text, so count becomes the rest of the text.
  const BasicString text("abcdef");
  EXPECT_STREQ(CmdMidText(text, 2, -10, BuildTarget::Handheld).CStr(), "");
  EXPECT_STREQ(CmdMidText(text, 2, -10, BuildTarget::Desktop).CStr(), "cdef");
  // 0 + -2 is negative again: empty on the handheld, while the desktop reads the end as a huge
  // unsigned value and takes the whole text.
  EXPECT_STREQ(CmdMidText(text, 0, -2, BuildTarget::Handheld).CStr(), "");
  EXPECT_STREQ(CmdMidText(text, 0, -2, BuildTarget::Desktop).CStr(), "abcdef");
  EXPECT_STREQ(CmdMidText(text, 0, -2).CStr(), kBuildTarget == BuildTarget::Desktop ? "abcdef" : "");
  // 2^32 + 1: the desktop wraps to 1, keeping the huge count, which still only takes the rest.
  EXPECT_STREQ(CmdMidText(text, 0, 4294967297.0, BuildTarget::Desktop).CStr(), "abcdef");
  // On the handheld the large count likewise takes only the rest of the text.
  EXPECT_STREQ(CmdMidText(text, 0, 4294967297.0, BuildTarget::Handheld).CStr(), "abcdef");
}

TEST(StringCommands, MidTextOfNaNIsEmpty) {
  // A NaN start and a NaN count each give an empty text under both rules.
  const double nan = std::nan("");
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    EXPECT_STREQ(CmdMidText(BasicString("abc"), nan, 2, target).CStr(), "");
    EXPECT_STREQ(CmdMidText(BasicString("abc"), 0, nan, target).CStr(), "");
  }
}

// The position is 0-based and returned as a double, -1 when the part is absent; an empty part is
// found at 0, even in an empty text. Every case runs with all four mixes of C text and
// BasicString.
TEST(StringCommands, FindText) {
  struct Case {
    const char* text;
    const char* part;
    double position;
  };
  // "abcabc" finds "c" at 2, the first match and not the last.
  const Case cases[] = {{"abcabc", "ca", 2}, {"abc", "", 0},   {"", "", 0},   {"", "a", -1},
                        {"abc", "abcd", -1}, {"abcabc", "c", 2}, {"abc", "abc", 0}};
  for (const Case& c : cases) {
    const BasicString text(c.text);
    const BasicString part(c.part);
    EXPECT_EQ(CmdFindText(c.text, c.part), c.position) << c.text << " / " << c.part;
    EXPECT_EQ(CmdFindText(c.text, part), c.position);
    EXPECT_EQ(CmdFindText(text, c.part), c.position);
    EXPECT_EQ(CmdFindText(text, part), c.position);
  }
  // Default-constructed strings act like "": an empty part is found at 0, any other part gives -1.
  EXPECT_EQ(CmdFindText(BasicString(), BasicString()), 0);
  EXPECT_EQ(CmdFindText(BasicString(), "x"), -1);
}

TEST(StringCommands, ReplaceText) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* result;
  };
  // Matches are replaced left to right without overlap, and the scan goes on after the inserted
  // text: "aaaa" with "aa" to "a" gives "aa", and "aaa" with "a" to "aa" gives "aaaaaa" instead of
  // matching its own output.
  const Case cases[] = {
      {"aaaa", "aa", "a", "aa"},
      {"abab", "ab", "abab", "abababab"},
      {"xyz", "q", "r", "xyz"},
      {"a.b.c", ".", "--", "a--b--c"},
      {"abc", "abc", "", ""},
      {"hello", "l", "L", "heLLo"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"abcabc", "bc", "XY", "aXYaXY"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},  // an empty find replaces nothing (and must not loop)
      {"abc", "", "", "abc"},
  };
  for (const Case& c : cases) {
    const BasicString result = CmdReplaceText(BasicString(c.text), BasicString(c.find),
                                              BasicString(c.replacement));
    EXPECT_STREQ(result.CStr(), c.result) << c.text << " / " << c.find << " / " << c.replacement;
    EXPECT_EQ(result.Length(), static_cast<int>(std::strlen(c.result)));
  }
}

// The input string is unchanged after each call, including when the replacement has the same
// length as the match.
TEST(StringCommands, ReplaceTextLeavesTheCallersStringAlone) {
  const BasicString text("one two one");
  const BasicString result = CmdReplaceText(text, BasicString("one"), BasicString("1"));
  EXPECT_STREQ(result.CStr(), "1 two 1");
  EXPECT_STREQ(text.CStr(), "one two one");
  const BasicString same = CmdReplaceText(text, BasicString("one"), BasicString("ONE"));
  EXPECT_STREQ(same.CStr(), "ONE two ONE");
  EXPECT_STREQ(text.CStr(), "one two one");
}

// Each of the 3000 commas grows by one byte, so 9000 bytes become 12000, a result far longer than
// the other cases.
TEST(StringCommands, ReplaceTextOverLongTexts) {
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += "ab,";
  const BasicString result =
      CmdReplaceText(BasicString(longText.c_str()), BasicString(","), BasicString(";;"));
  EXPECT_EQ(result.Length(), 3000 * 4);
  EXPECT_EQ(std::string(result.CStr(), 8), "ab;;ab;;");
}

// Only ASCII letters change case: the bytes just outside 'A'..'Z' and 'a'..'z' ('@', '[', '`',
// '{') stay, and so do bytes 192 to 254.
TEST(StringCommands, Case) {
  EXPECT_STREQ(CmdLowerCase(BasicString("ABC-xyz")).CStr(), "abc-xyz");
  EXPECT_STREQ(CmdUpperCase(BasicString("ABC-xyz")).CStr(), "ABC-XYZ");
  EXPECT_STREQ(CmdLowerCase(BasicString("@[`{")).CStr(), "@[`{");
  EXPECT_STREQ(CmdUpperCase(BasicString("@[`{")).CStr(), "@[`{");
  std::string high;
  for (int c = 192; c <= 254; ++c) high += static_cast<char>(c);
  EXPECT_EQ(std::string(CmdLowerCase(BasicString(high.c_str())).CStr()), high);
  EXPECT_EQ(std::string(CmdUpperCase(BasicString(high.c_str())).CStr()), high);
  EXPECT_STREQ(CmdLowerCase(BasicString()).CStr(), "");
}

// The code is the first byte read unsigned, 0 for an empty text, so "\xE9x" gives 233 and not a
// negative number.
TEST(StringCommands, CharCodes) {
  EXPECT_EQ(CmdCharCode(BasicString("")), 0);
  EXPECT_EQ(CmdCharCode(BasicString()), 0);
  EXPECT_EQ(CmdCharCode(BasicString("\xE9x")), 233);
  EXPECT_EQ(CmdCharCode(BasicString("A")), 65);

  struct Case {
    double code;
    const char* handheld;
    const char* desktop;
  };
  // Only the low byte of the code is kept, and a zero byte gives an empty text: 321 is 256 + 65
  // and gives "A", 256 gives "", and 65.9 is cut to 65.
  const Case cases[] = {{65, "A", "A"},   {321, "A", "A"}, {256, "", ""}, {0, "", ""},
                        {65.9, "A", "A"}, {233, "\xE9", "\xE9"},
                        // Negative codes: 0 on the handheld; the desktop keeps the low bits.
                        {-5, "", "\xFB"}, {-256, "", ""}};
  for (const Case& c : cases) {
    EXPECT_STREQ(CmdCharFromCode(c.code, BuildTarget::Handheld).CStr(), c.handheld) << c.code;
    EXPECT_STREQ(CmdCharFromCode(c.code, BuildTarget::Desktop).CStr(), c.desktop) << c.code;
    EXPECT_STREQ(CmdCharFromCode(c.code).CStr(),
                 kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld);
  }
}

// Each byte becomes two upper-case hex digits with a leading zero where needed: 0, 127 and 255
// give "007FFF".
TEST(StringCommands, BytesToHex) {
  const unsigned char bytes[] = {0, 127, 255, 0x5A, 0xA5};
  const BasicString hex = CmdBytesToHex(bytes, 3);
  EXPECT_STREQ(hex.CStr(), "007FFF");
  EXPECT_EQ(hex.Length(), 6);
  EXPECT_STREQ(CmdBytesToHex(bytes + 3, 2).CStr(), "5AA5");
  EXPECT_EQ(CmdBytesToHex(bytes, 0).Length(), 0);
  // A zero or negative count gives an empty text, and with -4 the null byte pointer is passed.
  EXPECT_EQ(CmdBytesToHex(nullptr, -4).Length(), 0);

  std::vector<unsigned char> many(300, 0xC3);
  const BasicString long_hex = CmdBytesToHex(many.data(), 300);
  EXPECT_EQ(long_hex.Length(), 600);
  // The 600 characters sit in a capacity of 1024.
  EXPECT_EQ(long_hex.Capacity(), 1024u);
}

TEST(StringCommands, TextLength) {
  EXPECT_EQ(CmdTextLength(BasicString("hello")), 5);
  EXPECT_EQ(CmdTextLength(BasicString()), 0);
}

// FindFirstOf returns a pointer to the first byte in the set, or null; FindFirstNotOf returns the
// first byte outside the set, or null when every byte is in it. An empty set matches nothing, so
// the first gives null and the second the start; on an empty text the first gives null and the
// second the text's own pointer.
TEST(StringCommands, FindFirstOfAndNotOf) {
  const char* text = "  a,b";
  EXPECT_EQ(FindFirstOf(text, ","), text + 3);
  EXPECT_EQ(FindFirstOf(text, ";"), nullptr);
  EXPECT_EQ(FindFirstOf("", ","), nullptr);
  EXPECT_EQ(FindFirstOf(text, ""), nullptr);
  EXPECT_EQ(FindFirstNotOf(text, " "), text + 2);
  EXPECT_EQ(FindFirstNotOf(",,,", ","), nullptr);
  const char* empty = "";
  EXPECT_EQ(FindFirstNotOf(empty, ","), empty);
  EXPECT_EQ(FindFirstNotOf(text, ""), text);
}

}  // namespace
