/*
 * Tests ReadTextLine, which fills a buffer from a FileHandle one line per call and keeps
 * handle.position equal to the file's real offset. The cases cover CR LF and lone LF endings, a CR
 * that is not followed by LF, lines cut at the read limit, zero bytes, and a last line without an
 * ending. The second test reads a byte directly between calls to show that bytes read past a line
 * feed are given back.
 */
#include "files/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

// Every line of the file as ReadTextLine gives them, until the end of the file.
std::vector<std::string> ReadAllLines(const std::string& name) {
  FileHandle handle;
  // OpenRead reports success as 1.
  EXPECT_EQ(handle.OpenRead(name.c_str()), 1);
  std::vector<std::string> lines;
  // Room for the longest line the reader gives plus its terminating zero byte.
  char buffer[kLineReadLimit + 1];
  // The cap of 100 lines ends the loop even if the reader never reports EndOfFile.
  while (lines.size() < 100) {
    const LineReadResult result = ReadTextLine(handle, buffer);
    if (result != LineReadResult::Line) {
      EXPECT_EQ(result, LineReadResult::EndOfFile);
      break;
    }
    // The buffer is copied only up to its first zero byte, which is why "ab\0cd" reads back as
    // "ab".
    lines.push_back(buffer);
  }
  // Once the file ends, the reader must have consumed every byte of it.
  EXPECT_EQ(handle.position, handle.size);
  return lines;
}

struct LineCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(LineReaderTest, SplitsFilesIntoLines) {
  // Lengths 62, 63 and 64 put the CR, the LF or the end of the text right at the edge of a 64-byte
  // read, as the case names state.
  const std::string a62(62, 'a');
  const std::string a63(63, 'a');
  const std::string b64(64, 'b');
  const std::string c1500(1500, 'c');
  const std::string d1024(1024, 'd');
  // The 1024 d's fill one line, so the CR LF behind them comes as an empty line of its own before
  // "x".
  const std::vector<LineCase> cases = {
      {"CR LF endings", "12\r\n34", {"12", "34"}},
      {"LF endings", "12\n34\n", {"12", "34"}},
      {"empty lines", "\r\n\n\r\nx\r\n", {"", "", "", "x"}},
      {"62 characters and CR LF fill one chunk", a62 + "\r\n" + "z", {a62, "z"}},
      {"CR ends one chunk, LF starts the next", a63 + "\r\n", {a63}},
      {"a CR not before LF stays", "a\rb\r\r\n", {"a\rb\r"}},
      {"64 bytes without a line feed", b64, {b64}},
      {"a zero byte cuts the text, not the line", std::string("ab\0cd\r\nef", 9), {"ab", "ef"}},
      {"1500 characters come as 1024, then 476", c1500 + "\r\n", {c1500.substr(0, 1024),
                                                                 c1500.substr(1024)}},
      {"1024 characters and CR LF leave an empty line", d1024 + "\r\nx",
       {d1024, "", "x"}},
      {"empty file", "", {}},
  };
  ScratchDirectory dir;
  for (const LineCase& c : cases) {
    EXPECT_EQ(ReadAllLines(dir.Write("lines.txt", c.bytes)), c.lines) << c.name;
  }
}

// Bytes read past a line feed are given back, so whatever reads next starts right behind it
// and the consumed count matches the file's offset.
TEST(LineReaderTest, GivesBackTheBytesBehindTheLineFeed) {
  ScratchDirectory dir;
  // "first\r\n" is 7 bytes, "X" is 1 and "second\n" is 7, so the positions after each step are 7,
  // 8 and 15.
  const std::string name = dir.Write("mixed.txt", "first\r\nXsecond\n" + std::string(100, 'y'));
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  char buffer[kLineReadLimit + 1];
  ASSERT_EQ(ReadTextLine(handle, buffer), LineReadResult::Line);
  EXPECT_STREQ(buffer, "first");
  EXPECT_EQ(handle.position, 7);
  // The real file offset is also 7, so the bytes the reader took beyond the line feed were given
  // back to the file.
  EXPECT_EQ(FileTell(handle.file), 7);
  char next = 0;
  ASSERT_EQ(FileRead(handle.file, &next, 1), 1u);
  EXPECT_EQ(next, 'X');
  // The byte was read past the handle, so its position is moved by hand to stay equal to the
  // offset.
  handle.position += 1;
  ASSERT_EQ(ReadTextLine(handle, buffer), LineReadResult::Line);
  EXPECT_STREQ(buffer, "second");
  EXPECT_EQ(handle.position, 15);
  ASSERT_EQ(ReadTextLine(handle, buffer), LineReadResult::Line);
  // The last line has no line feed and still comes whole.
  EXPECT_EQ(std::string(buffer), std::string(100, 'y'));
  EXPECT_EQ(handle.position, handle.size);
  EXPECT_EQ(ReadTextLine(handle, buffer), LineReadResult::EndOfFile);
}

}  // namespace
