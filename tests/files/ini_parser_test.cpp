/*
 * Checks ParseIniLine one line at a time against a table of expected kinds, names and values. Each
 * case is parsed from its own copy, and its text and value are compared only when the kind matches
 * and is not Ignored. The cases cover blanks, comments, headers that are trimmed and cut, entries
 * with and without blanks, and trailing control bytes.
 */
#include "files/ini_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One input line and what parsing it should give; text and value stay empty for Ignored lines
// because they are never compared.
struct LineCase {
  std::string line;
  IniLineKind kind;
  std::string text;
  std::string value;
};

// Turns a kind into a word so a failed expectation prints a readable name; any value outside the
// three listed gives "?".
std::string Describe(IniLineKind kind) {
  switch (kind) {
    case IniLineKind::Ignored: return "ignored";
    case IniLineKind::Header: return "header";
    case IniLineKind::Entry: return "entry";
  }
  return "?";
}

TEST(IniParserTest, LinesReadAsHeadersEntriesOrNothing) {
  // Header text is trimmed and then cut at the first blank or '=', so "[ Sound Options ]" gives
  // "Sound" and "[a=b]" gives "a". A line with no ']' still counts as a header.
  const std::vector<LineCase> cases = {
      {"", IniLineKind::Ignored, "", ""},
      {" \t \r", IniLineKind::Ignored, "", ""},
      {"; a comment = 1", IniLineKind::Ignored, "", ""},
      {"  ;indented comment", IniLineKind::Ignored, "", ""},
      {"[Video]", IniLineKind::Header, "Video", ""},
      {"\t[ Video ]", IniLineKind::Header, "Video", ""},
      {"[ Sound Options ]", IniLineKind::Header, "Sound", ""},
      {"[Video]trailing", IniLineKind::Header, "Video]trailing", ""},
      {"[a=b]", IniLineKind::Header, "a", ""},
      {"[]", IniLineKind::Header, "", ""},
      {"[", IniLineKind::Header, "", ""},
      {"width = 320", IniLineKind::Entry, "width", "320"},
      {"width=320", IniLineKind::Entry, "width", "320"},
      {"  width\t=\t320", IniLineKind::Entry, "width", "320"},
      {"=5", IniLineKind::Entry, "", "5"},
      {"key =", IniLineKind::Ignored, "", ""},
      {"key = \t\r", IniLineKind::Ignored, "", ""},
      {"key word", IniLineKind::Ignored, "", ""},
      {"key", IniLineKind::Ignored, "", ""},
      {"key word=1", IniLineKind::Ignored, "", ""},
      // Values keep inner and trailing blanks, and everything after the first '='.
      {"a= a b ", IniLineKind::Entry, "a", "a b "},
      {"a=x=y", IniLineKind::Entry, "a", "x=y"},
      {"a=1 ; note", IniLineKind::Entry, "a", "1 ; note"},
      // Trailing bytes below 0x20 go; bytes from 0x80 up are text.
      {"a=v\t\r\x01", IniLineKind::Entry, "a", "v"},
      {"a=\xE9t\xE9", IniLineKind::Entry, "a", "\xE9t\xE9"},
      // A value made only of control bytes is empty, and an empty value is never stored.
      {"a=\x01\x02", IniLineKind::Ignored, "", ""},
  };
  for (const LineCase& c : cases) {
    // The parser is handed a writable copy, so c.line stays as written for the failure messages
    // below.
    std::string buffer = c.line;
    const IniLine parsed = ParseIniLine(buffer.data());
    EXPECT_EQ(Describe(parsed.kind), Describe(c.kind)) << "line: " << c.line;
    // When the kind already differs, text and value are skipped so one fault gives one failure,
    // not three.
    if (parsed.kind == c.kind && c.kind != IniLineKind::Ignored) {
      EXPECT_EQ(parsed.text, c.text) << "line: " << c.line;
      EXPECT_EQ(parsed.value, c.value) << "line: " << c.line;
    }
  }
}

}  // namespace
