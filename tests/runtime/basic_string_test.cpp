/*
 * Pins down BasicString's buffer rules. A default string points at the shared gEmptyText with
 * capacity 0 and is never written through, while every constructor that takes a text or a copy
 * allocates a buffer. Buffers grow to request / 512 x 512 + 512 bytes and are kept while large
 * enough, except that AssignExact leaves exactly the length plus one. The length is tracked apart
 * from the C text, so embedded zeros give copies and appends rules of their own. Assigning or
 * appending a string's own text, or a pointer into it, must still give the right result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/basic_string.h"

namespace {

// The bytes of the whole text (embedded zeros included) up to the length.
std::string Bytes(const BasicString& s) { return std::string(s.Text(), s.Length()); }

TEST(BasicString, DefaultStringHasNoBuffer) {
  BasicString s;
  EXPECT_EQ(s.Text(), gEmptyText);
  EXPECT_EQ(s.Capacity(), 0u);
  EXPECT_EQ(s.Length(), 0);
  EXPECT_STREQ(s.CStr(), "");
}

TEST(BasicString, EveryOtherConstructorOwnsABuffer) {
  BasicString fromEmptyText("");
  // Even an empty text allocates the minimum 512-byte buffer, unlike the default constructor.
  EXPECT_EQ(fromEmptyText.Capacity(), 512u);
  EXPECT_EQ(fromEmptyText.Length(), 0);
  EXPECT_NE(fromEmptyText.Text(), gEmptyText);

  const BasicString empty;
  // Copying a default string also allocates, so the copy no longer shares gEmptyText.
  BasicString copyOfDefault(empty);
  EXPECT_EQ(copyOfDefault.Capacity(), 512u);
  EXPECT_STREQ(copyOfDefault.CStr(), "");

  BasicString hello("hello");
  BasicString copy(hello);
  EXPECT_STREQ(copy.CStr(), "hello");
  EXPECT_EQ(copy.Length(), 5);
  EXPECT_NE(copy.Text(), hello.Text());  // deep copy
}

TEST(BasicString, ReserveFollowsTheBlockRule) {
  struct Case {
    uint32_t request;
    uint32_t capacity;
  };
  // The capacity is always above the request so the terminator fits: 511 gives 0 x 512 + 512 =
  // 512, 512 gives 1024 and 1024 gives 1536.
  for (Case c : {Case{0, 512}, Case{100, 512}, Case{511, 512}, Case{512, 1024},
                 Case{1000, 1024}, Case{1023, 1024}, Case{1024, 1536}}) {
    BasicString s;
    s.Reserve(c.request);
    EXPECT_EQ(s.Capacity(), c.capacity) << "Reserve(" << c.request << ")";
    EXPECT_STREQ(s.CStr(), "");
  }
}

TEST(BasicString, ReserveKeepsALargeEnoughBufferAndMovesTheText) {
  BasicString s("abc");
  const char* buffer = s.Text();
  // 100 fits the 512 bytes already owned, so the buffer stays; 600 needs 1 x 512 + 512 = 1024 and
  // the text moves across.
  s.Reserve(100);
  EXPECT_EQ(s.Text(), buffer);
  EXPECT_EQ(s.Capacity(), 512u);
  s.Reserve(600);
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_STREQ(s.CStr(), "abc");
  EXPECT_EQ(s.Length(), 3);
}

TEST(BasicString, CopiesStopAtAnEmbeddedZeroAndKeepTheLength) {
  BasicString s("abxcd");
  // A zero written at index 2 does not shorten the length of 5.
  s.SetCharAt(2, 0);
  EXPECT_EQ(s.Length(), 5);

  // Copies take the C text up to the zero and zero-fill the rest up to the length, so the bytes
  // after the zero are lost while the length of 5 stays.
  BasicString copy(s);
  EXPECT_EQ(copy.Length(), 5);
  EXPECT_EQ(Bytes(copy), std::string("ab\0\0\0", 5));

  BasicString assigned("something longer");
  assigned.Assign(s);
  EXPECT_EQ(Bytes(assigned), std::string("ab\0\0\0", 5));

  // A growing buffer carries the same rule: nothing after the zero survives.
  s.Reserve(2000);
  EXPECT_EQ(Bytes(s), std::string("ab\0\0\0", 5));
}

TEST(BasicString, AssignKeepsALargeEnoughBuffer) {
  BasicString s("first text");
  const char* buffer = s.Text();
  s.Assign("second");
  EXPECT_EQ(s.Text(), buffer);
  EXPECT_STREQ(s.CStr(), "second");
  EXPECT_EQ(s.Length(), 6);

  const std::string long_text(700, 'x');
  // 700 bytes need 1 x 512 + 512 = 1024.
  s.Assign(long_text.c_str());
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_EQ(s.Length(), 700);
  EXPECT_EQ(std::string(s.CStr()), long_text);

  // Assign does not shrink the 1024-byte buffer for a one-byte text.
  s.Assign(BasicString("z"));
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_STREQ(s.CStr(), "z");

  const BasicString& same = s;
  s = same;  // self-assignment keeps the text
  EXPECT_STREQ(s.CStr(), "z");
}

TEST(BasicString, AssignFromItsOwnText) {
  BasicString s("abcdef");
  // The source lies inside the buffer being written, so the overlapping copy must move "cdef" from
  // index 2 to the front intact.
  s.Assign(s.CStr() + 2);
  EXPECT_STREQ(s.CStr(), "cdef");
  EXPECT_EQ(s.Length(), 4);
}

TEST(BasicString, AssignExactLeavesAnExactBuffer) {
  BasicString s("something");
  // AssignExact sizes the buffer to the length plus one: 3 + 1 = 4.
  s.AssignExact("key");
  EXPECT_EQ(s.Capacity(), 4u);
  EXPECT_EQ(s.Length(), 3);
  EXPECT_STREQ(s.CStr(), "key");

  s.AssignExact(s.CStr() + 1);  // from its own text, which is freed on the way
  EXPECT_STREQ(s.CStr(), "ey");
  // 2 + 1 = 3, even though the source text was freed along the way.
  EXPECT_EQ(s.Capacity(), 3u);

  s.Append("123");  // grows back into the block rule
  EXPECT_STREQ(s.CStr(), "ey123");
  EXPECT_EQ(s.Capacity(), 512u);
}

TEST(BasicString, AppendGrowsInBlocks) {
  BasicString s;
  const std::string part(600, 'q');
  // A default string has no buffer; 600 bytes need 1024.
  s.Append(part.c_str());
  EXPECT_EQ(s.Capacity(), 1024u);
  EXPECT_EQ(s.Length(), 600);

  BasicString t("ab");
  t.Append(BasicString("cd"));
  t.Append("ef");
  EXPECT_STREQ(t.CStr(), "abcdef");
  EXPECT_EQ(t.Length(), 6);

  BasicString fromDefault;
  // Appending an empty string to a default one still allocates the minimum 512.
  fromDefault.Append(BasicString());
  EXPECT_EQ(fromDefault.Capacity(), 512u);
  EXPECT_EQ(fromDefault.Length(), 0);
}

TEST(BasicString, AppendToItselfGivesTheTextTwice) {
  BasicString s("ab");
  // The string is both source and target; the result holds the old text exactly twice.
  s.Append(s);
  EXPECT_STREQ(s.CStr(), "abab");
  EXPECT_EQ(s.Length(), 4);

  // Across a buffer growth too.
  BasicString big(std::string(400, 'k').c_str());
  // 400 + 400 = 800 exceeds the 512 buffer, so the buffer grows to 1 x 512 + 512 = 1024 while the
  // source is still the old text.
  big.Append(big);
  EXPECT_EQ(big.Length(), 800);
  EXPECT_EQ(std::string(big.CStr()), std::string(800, 'k'));
  EXPECT_EQ(big.Capacity(), 1024u);
}

TEST(BasicString, AppendOfAPointerIntoItsOwnText) {
  BasicString s("abc");
  // The appended text starts at index 1 of the same buffer and must be read as it was before the
  // append, giving "bc".
  s.Append(s.CStr() + 1);
  EXPECT_STREQ(s.CStr(), "abcbc");
  EXPECT_EQ(s.Length(), 5);

  // The buffer must grow while the appended text lies in the old one.
  BasicString big(std::string(500, 'm').c_str());
  // 500 + 500 = 1000 needs 1024, so the text in the 512-byte buffer has to be read before that
  // buffer is given up.
  big.Append(big.CStr());
  EXPECT_EQ(big.Length(), 1000);
  EXPECT_EQ(std::string(big.CStr()), std::string(1000, 'm'));
}

TEST(BasicString, AppendOfCTextGoesAfterTheFirstZero) {
  BasicString s("abcdef");
  s.SetCharAt(2, 0);
  // The C text goes after the visible text, at the zero at index 2, while the length grows from 6
  // by the appended 1 to 7.
  s.Append("X");
  EXPECT_EQ(s.Length(), 7);
  EXPECT_STREQ(s.CStr(), "abX");
  EXPECT_EQ(s.Text()[7], 0);  // the byte at the length stays a terminator
}

TEST(BasicString, MovesLeaveTheSourceEmpty) {
  BasicString s("moved");
  const char* buffer = s.Text();
  // The buffer moves to t, and s points back at gEmptyText with length 0.
  BasicString t(std::move(s));
  EXPECT_EQ(t.Text(), buffer);
  EXPECT_EQ(s.Text(), gEmptyText);  // NOLINT(bugprone-use-after-move): defined state
  EXPECT_EQ(s.Length(), 0);
  BasicString u("other");
  // Move assignment also takes the buffer over, leaving t with capacity 0.
  u = std::move(t);
  EXPECT_STREQ(u.CStr(), "moved");
  EXPECT_EQ(t.Capacity(), 0u);  // NOLINT(bugprone-use-after-move)
}

TEST(BasicString, GetBufferAndSyncLength) {
  BasicString s;
  // GetBuffer(64) allocates by the block rule, 512 bytes, and hands them out for writing; the
  // length stays stale until SyncLength measures the text.
  char* buffer = s.GetBuffer(64);
  std::strcpy(buffer, "hello");
  s.SyncLength();
  EXPECT_EQ(s.Length(), 5);
  EXPECT_EQ(s.Capacity(), 512u);
  EXPECT_STREQ(s.CStr(), "hello");

  BasicString none;
  // On a string without a buffer SyncLength changes nothing.
  none.SyncLength();
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(none.Text(), gEmptyText);
}

TEST(BasicString, SyncLengthStaysInsideAnUnterminatedBuffer) {
  BasicString s;
  char* buffer = s.GetBuffer(0);
  // All 512 bytes are filled with no terminator; SyncLength stops at capacity - 1 = 511, and the
  // text reads as terminated there afterwards.
  std::memset(buffer, 'w', s.Capacity());
  s.SyncLength();
  EXPECT_EQ(s.Length(), 511);
  EXPECT_EQ(std::strlen(s.CStr()), 511u);
}

TEST(BasicString, CharAccessInsideAndOutsideTheText) {
  BasicString s("abc");
  EXPECT_EQ(s.CharAt(0), 'a');
  EXPECT_EQ(s.CharAt(2), 'c');
  // Indices outside 0 to length - 1 read 0, including the terminator position 3.
  EXPECT_EQ(s.CharAt(3), 0);
  EXPECT_EQ(s.CharAt(-1), 0);
  EXPECT_EQ(s.CharAt(100000), 0);
  s.SetCharAt(1, 'B');
  EXPECT_STREQ(s.CStr(), "aBc");
  s.SetCharAt(3, 'x');   // outside: ignored, the text stays terminated
  s.SetCharAt(-1, 'x');
  EXPECT_STREQ(s.CStr(), "aBc");

  BasicString high("a");
  // 233 reads back as 233, so characters are handled as unsigned bytes.
  high.SetCharAt(0, 233);
  EXPECT_EQ(high.CharAt(0), 233);
}

TEST(BasicString, AStringWithoutBufferIsNeverWritten) {
  BasicString s;
  EXPECT_EQ(s.CharAt(0), 0);
  // None of these calls may write through the shared gEmptyText; its first byte must still be 0
  // afterwards.
  s.SetCharAt(0, 'x');
  s.Truncate(0);
  s.Truncate(5);
  s.TrimControlChars(BuildTarget::Handheld);
  s.TrimControlChars(BuildTarget::Desktop);
  s.SlashesToForward();
  EXPECT_EQ(s.Text(), gEmptyText);
  EXPECT_EQ(gEmptyText[0], 0);
  EXPECT_EQ(s.Length(), 0);
}

TEST(BasicString, Truncate) {
  BasicString s("abcdef");
  s.Truncate(3);
  EXPECT_STREQ(s.CStr(), "abc");
  EXPECT_EQ(s.Length(), 3);
  s.Truncate(3);  // at the length: nothing to cut
  EXPECT_EQ(s.Length(), 3);
  s.Truncate(10);  // beyond the text: ignored
  s.Truncate(-1);
  EXPECT_STREQ(s.CStr(), "abc");
  s.Truncate(0);
  EXPECT_EQ(s.Length(), 0);
  EXPECT_STREQ(s.CStr(), "");
}

TEST(BasicString, TrimControlCharsPerBuild) {
  struct Case {
    const char* text;
    const char* handheld;
    const char* desktop;
  };
  // Only trailing bytes are trimmed, stopping at the first byte kept: both targets drop control
  // bytes such as carriage return and newline, Desktop also drops bytes from 0x80 up such as 0xE9
  // and 0xFF, and a trailing space stays on both.
  const Case cases[] = {
      {"abc\r\n", "abc", "abc"},
      {"\r\n", "", ""},
      {"abc\xE9\n", "abc\xE9", "abc"},
      {"a\x01 \x1F\xFF", "a\x01 \x1F\xFF", "a\x01 "},
      {"keep ", "keep ", "keep "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    BasicString handheld(c.text);
    handheld.TrimControlChars(BuildTarget::Handheld);
    EXPECT_STREQ(handheld.CStr(), c.handheld) << c.text;
    // The length follows the trimmed text.
    EXPECT_EQ(handheld.Length(), static_cast<int>(std::strlen(c.handheld)));

    BasicString desktop(c.text);
    desktop.TrimControlChars(BuildTarget::Desktop);
    EXPECT_STREQ(desktop.CStr(), c.desktop) << c.text;
    EXPECT_EQ(desktop.Length(), static_cast<int>(std::strlen(c.desktop)));

    BasicString own(c.text);
    own.TrimControlChars();
    // Without an argument, kBuildTarget decides which of the two rules applies.
    EXPECT_STREQ(own.CStr(), kBuildTarget == BuildTarget::Desktop ? c.desktop : c.handheld);
  }
}

TEST(BasicString, SlashesToForward) {
  BasicString s("a\\b\\c");
  s.SlashesToForward();
  EXPECT_STREQ(s.CStr(), "a/b/c");
  BasicString plain("no/slash");
  plain.SlashesToForward();
  EXPECT_STREQ(plain.CStr(), "no/slash");
}

TEST(BasicString, EqualsComparesLengthThenText) {
  EXPECT_TRUE(BasicString("abc").Equals(BasicString("abc")));
  EXPECT_FALSE(BasicString("abc").Equals(BasicString("abd")));
  // A default string equals an empty one even though only the second owns a buffer.
  EXPECT_TRUE(BasicString().Equals(BasicString("")));
  // Same visible text, different lengths: not equal.
  BasicString embedded("abX");
  embedded.SetCharAt(2, 0);
  // Lengths are compared first: "ab" followed by a zero has length 3, against 2.
  EXPECT_FALSE(embedded.Equals(BasicString("ab")));
}

TEST(BasicString, CompareIsStrcmpOnUnsignedBytes) {
  EXPECT_LT(BasicString("abc").Compare("abd"), 0);
  EXPECT_EQ(BasicString("abc").Compare("abc"), 0);
  EXPECT_GT(BasicString("b").Compare("abc"), 0);
  // Bytes compare as unsigned, so 0xE9 sorts after 'a'.
  EXPECT_GT(BasicString("\xE9").Compare("a"), 0);
  // A default string compares equal to an empty text.
  EXPECT_EQ(BasicString().Compare(""), 0);
}

}  // namespace
