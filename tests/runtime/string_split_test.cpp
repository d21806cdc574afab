/*
 * Tests splitting text at any byte of a delimiter set into a string array, with the count returned
 * as a double. The array is sized to the count, so DimSize matches it, and reading past it ends
 * the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/string_split.h"

namespace {

// Copies the first count elements into std::string so a whole list is compared in one check.
std::vector<std::string> Elements(const BasicArray<BasicString>& array, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.emplace_back(array.At(i).CStr());
  return out;
}

struct SplitCase {
  const char* text;
  const char* delimiters;
  std::vector<std::string> elements;
};

TEST(StringSplit, ElementsAndCounts) {
  // Delimiters before text are skipped: ",,a" gives one element. At the end, "a," gives one
  // element, "a,," two and ",,," three empty ones. An empty delimiter set keeps the text whole.
  const SplitCase cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {",a,,b", ",", {"a", "b"}},
      {"a,", ",", {"a"}},
      {"a,,", ",", {"a", ""}},
      {"a,,,", ",", {"a", "", ""}},
      {",,,", ",", {"", "", ""}},
      {",,a", ",", {"a"}},
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"x y,z", " ,", {"x", "y", "z"}},
      {"abc", "", {"abc"}},
      {"", "", {}},
  };
  for (const SplitCase& c : cases) {
    BasicArray<BasicString> array;
    const double count = CmdSplitText(BasicString(c.text), array, BasicString(c.delimiters));
    EXPECT_EQ(count, static_cast<double>(c.elements.size())) << '"' << c.text << '"';
    EXPECT_EQ(Elements(array, static_cast<int>(count)), c.elements) << '"' << c.text << '"';
    EXPECT_EQ(array.DimSize(0), count);
  }
}

// A later split with no element shrinks the array from the earlier three elements to size 0.
TEST(StringSplit, NoElementLeavesTheArrayEmpty) {
  BasicArray<BasicString> array;
  CmdSplitText(BasicString("a,b,c"), array, BasicString(","));
  EXPECT_EQ(CmdSplitText(BasicString(""), array, BasicString(",")), 0);
  EXPECT_EQ(array.DimSize(0), 0);
}

TEST(StringSplit, TheCallersTextStays) {
  const BasicString text("a,b");
  BasicArray<BasicString> array;
  CmdSplitText(text, array, BasicString(","));
  EXPECT_STREQ(text.CStr(), "a,b");
  EXPECT_EQ(text.Length(), 3);
}

// Checks the count and element order over 1500 elements, far more than the other cases.
TEST(StringSplit, ManyElementsGrowTheScratchList) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += std::to_string(i) + ";";
  BasicArray<BasicString> array;
  EXPECT_EQ(CmdSplitText(BasicString(text.c_str()), array, BasicString(";")), 1500);
  EXPECT_STREQ(array.At(0).CStr(), "0");
  EXPECT_STREQ(array.At(1499).CStr(), "1499");
}

TEST(StringSplitDeathTest, ReadingBeyondTheElementsIsASubscriptError) {
  BasicArray<BasicString> array;
  CmdSplitText(BasicString("a,b"), array, BasicString(","));
  // Index 2 is one past the two elements, and the process exits with code 9.
  EXPECT_EXIT(array.At(2), testing::ExitedWithCode(9), "");
}

}  // namespace
