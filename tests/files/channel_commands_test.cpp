/*
 * Tests the channel commands end to end against files in a scratch directory. Binary integers and
 * doubles, strings, lines and number lines are written through a channel and read back through the
 * same channel or another one. The fixture closes every channel in the process-wide gFileChannels
 * before and after each test, so a channel left open by an earlier test cannot leak in.
 * Expectations that differ by build branch on kBuildTarget or compare against the channel_values
 * helpers, so each build passes with its own encoding rule.
 */
#include "files/channel_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/channel_values.h"
#include "files/file_channels.h"
#include "support/scratch_directory.h"

namespace {

class ChannelTest : public testing::Test {
 protected:
  // gFileChannels outlives every test, so closing at set-up clears any channel a previous test
  // left open.
  void SetUp() override { gFileChannels.CloseAll(); }
  // Channels close before the directory goes: an open file cannot be removed on the desktop.
  void TearDown() override { gFileChannels.CloseAll(); }

  // Opens the file of the scratch directory on the channel; mode 0 writes, others read.
  void Open(double channel, const std::string& name, double mode) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failed open; the streamed name tells which file it was.
    ASSERT_EQ(CmdChannelOpen(channel, dir_.File(name).c_str(), mode), 1) << name;
  }
  // Returns the full path of the written file.
  std::string Write(const std::string& name, const std::string& bytes) {
    return dir_.Write(name, bytes);
  }
  std::string Contents(const std::string& name) { return ScratchDirectory::Read(dir_.File(name)); }

  // As a member, the directory is built before SetUp and destroyed after TearDown, so the channels
  // are already closed when it goes.
  ScratchDirectory dir_;
};

TEST_F(ChannelTest, IntegersAreStoredLittleEndianAndReadBackUnsigned) {
  Open(0, "ints.bin", 0);
  // 300 keeps only its low byte, 44 (0x2C), and 65537 keeps only its low word, 1. 70000 is
  // 0x00011170 and is stored low byte first.
  CmdChannelWriteByte(0, 300);
  CmdChannelWriteWord(0, 65537);
  CmdChannelWriteLong(0, 70000);
  CmdChannelWriteByte(0, 255);
  CmdChannelWriteWord(0, 65535);
  CmdChannelWriteLong(0, 2147483647);
  CmdChannelClose(0);
  // The length of 14 bytes (1+2+4+1+2+4) is given because the bytes contain zeros that would end a
  // plain C string.
  EXPECT_EQ(Contents("ints.bin"), std::string("\x2C\x01\x00\x70\x11\x01\x00\xFF\xFF\xFF"
                                              "\xFF\xFF\xFF\x7F",
                                              14));
  Open(0, "ints.bin", 1);
  EXPECT_EQ(CmdChannelReadByte(0), 44);
  EXPECT_EQ(CmdChannelReadWord(0), 1);
  EXPECT_EQ(CmdChannelReadLong(0), 70000);
  EXPECT_EQ(CmdChannelReadByte(0), 255);
  EXPECT_EQ(CmdChannelReadWord(0), 65535);
  EXPECT_EQ(CmdChannelReadLong(0), 2147483647);
  // Reports the end once all 14 bytes have been read.
  EXPECT_EQ(CmdChannelAtEnd(0), 1);
}

TEST_F(ChannelTest, ALongOfFourBytes255ReadsAs4294967295) {
  Write("ones.bin", "\xFF\xFF\xFF\xFF");
  Open(3, "ones.bin", 1);
  // A long reads back unsigned, so four 0xFF bytes give 4294967295 and not -1.
  EXPECT_EQ(CmdChannelReadLong(3), 4294967295.0);
}

// Each build stores the integer its own rule gives: -1 is 0 on the handheld and all ones on
// the desktop; 3e9 fits the handheld's unsigned range and is out of the desktop's signed one.
TEST_F(ChannelTest, ValuesOutsideTheRangeAreStoredByTheBuildsRule) {
  Open(1, "outside.bin", 0);
  CmdChannelWriteByte(1, -1);
  CmdChannelWriteWord(1, -2);
  CmdChannelWriteLong(1, 3e9);
  CmdChannelClose(1);
  // Seven bytes: one for the byte, two for the word and four for the long, filled at offsets 0, 1
  // and 3.
  std::string expected(7, '\0');
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&expected[0]);
  PutLittleEndian(ChannelIntegerValue(-1, kBuildTarget), 1, bytes);
  PutLittleEndian(ChannelIntegerValue(-2, kBuildTarget), 2, bytes + 1);
  PutLittleEndian(ChannelIntegerValue(3e9, kBuildTarget), 4, bytes + 3);
  EXPECT_EQ(Contents("outside.bin"), expected);
  // The literal bytes pin down both rules as well, so the test does not rest only on helpers the
  // writer may share.
  EXPECT_EQ(Contents("outside.bin"), kBuildTarget == BuildTarget::Handheld
                                         ? std::string("\0\0\0\x00\x5E\xD0\xB2", 7)
                                         : std::string("\xFF\xFE\xFF\0\0\0\x80", 7));
}

TEST_F(ChannelTest, DoublesUseTheBuildsByteOrderAndReadBackExactly) {
  Open(2, "double.bin", 0);
  CmdChannelWriteDouble(2, 1.0);
  CmdChannelWriteDouble(2, -123.456);
  CmdChannelClose(2);
  const std::string bytes = Contents("double.bin");
  // Two doubles of eight bytes each.
  ASSERT_EQ(bytes.size(), 16u);
  uint8_t one[kChannelDoubleBytes];
  EncodeChannelDouble(1.0, kBuildTarget, one);
  EXPECT_EQ(bytes.substr(0, 8), std::string(reinterpret_cast<char*>(one), 8));
  // The 0x3F at the top of 1.0's high word sits at offset 3 on the handheld, which stores the high
  // word first, and at offset 7 on the desktop.
  EXPECT_EQ(bytes[kBuildTarget == BuildTarget::Handheld ? 3 : 7], '\x3F');
  Open(2, "double.bin", 1);
  EXPECT_EQ(CmdChannelReadDouble(2), 1.0);
  // -123.456 comes back exactly, since the eight bytes hold every bit of the double.
  EXPECT_EQ(CmdChannelReadDouble(2), -123.456);
}

TEST_F(ChannelTest, StringsAndLinesAreWrittenAsTheirBytes) {
  Open(4, "text.txt", 0);
  // An empty string writes nothing, while an empty line still writes its \r\n.
  CmdChannelWriteString(4, "");
  CmdChannelWriteString(4, "abc");
  CmdChannelWriteLine(4, "");
  CmdChannelWriteLine(4, "line");
  CmdChannelClose(4);
  EXPECT_EQ(Contents("text.txt"), "abc\r\nline\r\n");
}

TEST_F(ChannelTest, NumberLinesUseTheNumberText) {
  Open(5, "numbers.txt", 0);
  CmdChannelWriteNumberLine(5, 500);
  CmdChannelWriteNumberLine(5, 0);
  CmdChannelWriteNumberLine(5, 0.5);
  CmdChannelWriteNumberLine(5, 1.0 / 3);
  CmdChannelClose(5);
  // The handheld's number text drops the zero before the decimal point; both builds show ten
  // digits for 1/3.
  EXPECT_EQ(Contents("numbers.txt"), kBuildTarget == BuildTarget::Handheld
                                         ? "500\r\n0\r\n.5\r\n.3333333333\r\n"
                                         : "500\r\n0\r\n0.5\r\n0.3333333333\r\n");
  // A number line is read by skipping leading spaces and stopping at the first character that is
  // not part of a number. A line with no number gives 0, and both an exponent and a bare \n ending
  // are accepted.
  Write("read.txt", "  42abc\r\nabc\r\n-1.5e3\n");
  Open(5, "read.txt", 1);
  EXPECT_EQ(CmdChannelReadNumberLine(5), 42);
  EXPECT_EQ(CmdChannelReadNumberLine(5), 0);
  EXPECT_EQ(CmdChannelReadNumberLine(5), -1500);
}

// The game keeps its best score this way: one number line in "hc.txt" through channel 1.
TEST_F(ChannelTest, AHighscoreSurvivesAWriteAndARead) {
  // Entering the directory makes the bare name resolve inside it.
  ScratchDirectory here(/*enter=*/true);
  ASSERT_EQ(CmdChannelOpen(1, "hc.txt", 0), 1);
  CmdChannelWriteNumberLine(1, 12345);
  CmdChannelClose(1);
  EXPECT_EQ(ScratchDirectory::Read(here.File("hc.txt")), "12345\r\n");
  ASSERT_EQ(CmdChannelOpen(1, "hc.txt", 1), 1);
  EXPECT_EQ(CmdChannelReadNumberLine(1), 12345);
  CmdChannelClose(1);
}

TEST_F(ChannelTest, ReadLinesSplitAtLineFeedsAndDropTheCarriageReturn) {
  // The last line has no line end and is read up to the end of the file.
  Write("lines.txt", "12\r\n34");
  Open(6, "lines.txt", 1);
  EXPECT_STREQ(CmdChannelReadLine(6).CStr(), "12");
  EXPECT_EQ(CmdChannelAtEnd(6), 0);
  EXPECT_STREQ(CmdChannelReadLine(6).CStr(), "34");
  EXPECT_EQ(CmdChannelAtEnd(6), 1);

  Write("long.txt", std::string(1500, 'x') + "\r\n");
  Open(6, "long.txt", 1);
  // A longer line is split: the first read returns 1024 characters and the next returns the
  // remaining 476 (1500 - 1024).
  EXPECT_EQ(CmdChannelReadLine(6).Length(), 1024);
  EXPECT_EQ(CmdChannelReadLine(6).Length(), 476);
  EXPECT_EQ(CmdChannelAtEnd(6), 1);
}

// Line and binary reads share the file offset: a binary read after a line starts right
// behind the line feed.
TEST_F(ChannelTest, BinaryReadsContinueBehindALine) {
  Write("mixed.bin", "name\r\n\x07\x01\x02rest\r\n");
  Open(0, "mixed.bin", 1);
  EXPECT_STREQ(CmdChannelReadLine(0).CStr(), "name");
  EXPECT_EQ(CmdChannelReadByte(0), 7);
  // The bytes 0x01 and 0x02 read as a little-endian word give 0x0201.
  EXPECT_EQ(CmdChannelReadWord(0), 0x0201);
  EXPECT_STREQ(CmdChannelReadLine(0).CStr(), "rest");
  EXPECT_EQ(CmdChannelAtEnd(0), 1);
}

TEST_F(ChannelTest, ReadCharsTakesExactlyTheCount) {
  Write("chars.bin", std::string("abcdef\0gh", 9));
  Open(7, "chars.bin", 1);
  // Counts are truncated toward zero: 2.9 takes two characters, 0.5 and 0 take none, and a
  // negative count also takes none without an error.
  EXPECT_STREQ(CmdChannelReadChars(7, 2.9).CStr(), "ab");
  EXPECT_STREQ(CmdChannelReadChars(7, 0.5).CStr(), "");
  EXPECT_STREQ(CmdChannelReadChars(7, 0).CStr(), "");
  EXPECT_STREQ(CmdChannelReadChars(7, -3).CStr(), "");
  // The zero byte ends the text, but all five bytes are consumed.
  EXPECT_STREQ(CmdChannelReadChars(7, 5).CStr(), "cdef");
  // The remaining "gh" shows that five bytes were consumed above: 2 + 5 + 2 = 9, the whole file.
  EXPECT_STREQ(CmdChannelReadChars(7, 2).CStr(), "gh");
  EXPECT_EQ(CmdChannelAtEnd(7), 1);
}

TEST_F(ChannelTest, ACountOfZeroDoesNotLookAtTheChannel) {
  // Channels 9 and -1 are out of range, yet a count of zero or less returns empty text before any
  // channel check.
  EXPECT_STREQ(CmdChannelReadChars(9, 0).CStr(), "");
  EXPECT_STREQ(CmdChannelReadChars(-1, -5).CStr(), "");
  EXPECT_STREQ(CmdChannelReadChars(3, 0).CStr(), "");  // closed
}

TEST_F(ChannelTest, ChannelNumbersAreTruncated) {
  // 7.99 truncates to channel 7, so the writes on 7 and 7.5 and the close on 7.2 all use that one
  // channel.
  Open(7.99, "seven.bin", 0);
  CmdChannelWriteByte(7, 1);
  CmdChannelWriteByte(7.5, 2);
  CmdChannelClose(7.2);
  EXPECT_FALSE(gFileChannels.channels[7].IsOpen());
  EXPECT_EQ(Contents("seven.bin"), "\x01\x02");
  Open(0.7, "seven.bin", 1);
  // 0.7 truncates to channel 0, and the two written bytes read back as one word.
  EXPECT_EQ(CmdChannelReadWord(0), 0x0201);
}

TEST_F(ChannelTest, AtEndFollowsPositionAndSize) {
  Write("empty.txt", "");
  Open(0, "empty.txt", 1);
  // An empty file is at its end right after it is opened.
  EXPECT_EQ(CmdChannelAtEnd(0), 1);
  Write("b64.txt", std::string(64, 'q'));
  Open(0, "b64.txt", 1);
  EXPECT_EQ(CmdChannelAtEnd(0), 0);
  EXPECT_EQ(CmdChannelReadLine(0).Length(), 64);
  EXPECT_EQ(CmdChannelAtEnd(0), 1);
  Open(1, "written.txt", 0);
  CmdChannelWriteLine(1, "some text");
  // A channel opened for writing reports its end even after a write.
  EXPECT_EQ(CmdChannelAtEnd(1), 1);
  EXPECT_EQ(CmdChannelAtEnd(2), 1);  // closed
}

// The written file takes the old one's place when the channel closes (the old bytes stay whole
// until then, which the handheld's tests show).
TEST_F(ChannelTest, WrittenFilesReplaceTheOldOnesWhenReopeningClosesThem) {
  Write("old.txt", "old contents");
  Open(3, "old.txt", 0);
  CmdChannelWriteString(3, "new");
  // Opening another file on an open channel closes the first, so old.txt now holds only the new
  // text.
  Open(3, "other.txt", 0);  // closes old.txt, which gets its bytes
  EXPECT_EQ(Contents("old.txt"), "new");
  CmdChannelWriteString(3, "x");
  Open(3, "old.txt", 2);  // any mode but 0 reads
  // Reopening channel 3 for reading closes other.txt, so its one written byte is in place.
  EXPECT_EQ(Contents("other.txt"), "x");
  EXPECT_STREQ(CmdChannelReadChars(3, 3).CStr(), "new");
}

TEST_F(ChannelTest, AFailedOpenLeavesTheChannelClosed) {
  Write("present.txt", "abc");
  Open(2, "present.txt", 1);
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  // The failed open returns 0 rather than raising an error, and it also closes the file channel 2
  // held before.
  EXPECT_EQ(CmdChannelOpen(2, dir_.File("missing.txt").c_str(), 1), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(gFileChannels.channels[2].IsOpen());
  // A closed channel answers 1 to the at-end test without an error.
  EXPECT_EQ(CmdChannelAtEnd(2), 1);
}

// Only the handheld reports a file it cannot create.
TEST_F(ChannelTest, AnUncreatableFileIsReportedByTheHandheldOnly) {
  const std::string name = dir_.File("no/such/folder/out.txt");
  testing::internal::CaptureStdout();
  // Mode 0 writes; the missing folders make the file impossible to create.
  EXPECT_EQ(CmdChannelOpen(4, name.c_str(), 0), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, kBuildTarget == BuildTarget::Handheld ? "can't write to file: " + name + "\n"
                                                           : "");
  EXPECT_FALSE(gFileChannels.channels[4].IsOpen());
}

TEST_F(ChannelTest, TheExitHandlerClosesEveryChannelAndCanRunTwice) {
  for (int channel = 0; channel < FileChannels::kChannelCount; ++channel) {
    Open(channel, "out" + std::to_string(channel) + ".txt", 0);
    CmdChannelWriteNumberLine(channel, channel);
  }
  // The second call finds every channel already closed and must leave every file as it is.
  CloseFileChannelsAtExit();
  CloseFileChannelsAtExit();
  for (int channel = 0; channel < FileChannels::kChannelCount; ++channel) {
    EXPECT_FALSE(gFileChannels.channels[channel].IsOpen());
    EXPECT_EQ(Contents("out" + std::to_string(channel) + ".txt"),
              std::to_string(channel) + "\r\n");
  }
}

}  // namespace
