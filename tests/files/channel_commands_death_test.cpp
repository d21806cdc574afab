/*
 * Death tests check that channel commands end the process with the runtime's error code in four
 * situations: a bad channel number, a closed channel, a read past the end of a file, and an
 * operation that goes against the channel's open mode. Each case is a named statement, and
 * ExpectEachEndsWith runs it in a child process and checks only the exit status. EveryCommandOn
 * builds one case per command for a given channel. WorkingFile writes a small file named after the
 * running test, and the cases open it on channel 0 inside the child. Its destructor closes every
 * channel and removes the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/channel_commands.h"
#include "files/file_channels.h"
#include "runtime/runtime_error.h"

namespace {

// Pairs a label, shown when a case fails, with the statement expected to end the process.
struct DeathCase {
  std::string name;
  std::function<void()> statement;
};

// The test shell ends the program with the error code as the exit status.
void ExpectEachEndsWith(int code, const std::vector<DeathCase>& cases) {
  for (const DeathCase& c : cases) {
    // The empty pattern matches any output, so only the exit status is checked, and the streamed
    // name tells which case failed.
    EXPECT_EXIT(c.statement(), testing::ExitedWithCode(code), "") << c.name;
  }
}

// A file in the working directory (the test's build folder) named after the test. The child
// process of a death test may run the test anew and never cleans up, so the file has a fixed
// name, and the parent removes it.
class WorkingFile {
 public:
  explicit WorkingFile(const std::string& bytes)
      : name_(std::string("channel-") +
              testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin") {
    // The bytes are written in binary mode so that line ends such as \r\n reach the file
    // unchanged. The temporary stream flushes and closes at the end of this statement.
    std::ofstream(name_, std::ios::binary) << bytes;
  }
  ~WorkingFile() {
    // Channels are closed before the removal so that no open stream still holds the file.
    gFileChannels.CloseAll();
    std::remove(name_.c_str());
  }
  WorkingFile(const WorkingFile&) = delete;
  WorkingFile& operator=(const WorkingFile&) = delete;

  // Opens the file on channel 0 for reading (mode 1) or writing (mode 0).
  void OpenOnChannel0(double mode) const {
    // Without this exit, a failed open would leave channel 0 closed, and the next read would end
    // with the same file-access error the cases expect, hiding the failure; 99 keeps the two
    // apart.
    if (CmdChannelOpen(0, name_.c_str(), mode) != 1) std::_Exit(99);
  }

 private:
  std::string name_;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Every command, on the given channel.
std::vector<DeathCase> EveryCommandOn(double channel) {
  // The channel is captured by value, so each lambda still holds it when it runs later in the
  // child process.
  return {
      {"open", [=] { CmdChannelOpen(channel, "x.txt", 1); }},
      {"close", [=] { CmdChannelClose(channel); }},
      {"write byte", [=] { CmdChannelWriteByte(channel, 1); }},
      {"write word", [=] { CmdChannelWriteWord(channel, 1); }},
      {"write long", [=] { CmdChannelWriteLong(channel, 1); }},
      {"write double", [=] { CmdChannelWriteDouble(channel, 1); }},
      {"write string", [=] { CmdChannelWriteString(channel, "a"); }},
      {"write empty string", [=] { CmdChannelWriteString(channel, ""); }},
      {"write line", [=] { CmdChannelWriteLine(channel, "a"); }},
      {"write number line", [=] { CmdChannelWriteNumberLine(channel, 1); }},
      {"read byte", [=] { CmdChannelReadByte(channel); }},
      {"read word", [=] { CmdChannelReadWord(channel); }},
      {"read long", [=] { CmdChannelReadLong(channel); }},
      {"read double", [=] { CmdChannelReadDouble(channel); }},
      {"read line", [=] { CmdChannelReadLine(channel); }},
      {"read number line", [=] { CmdChannelReadNumberLine(channel); }},
      {"read chars", [=] { CmdChannelReadChars(channel, 1); }},
      {"at end", [=] { CmdChannelAtEnd(channel); }},
  };
}

TEST(ChannelCommandsDeathTest, BadChannelNumbersEndWithError7) {
  // -0.5 is refused even though 0.7 opens channel 0 elsewhere, so the range check sees the value
  // before it is truncated. 1e300, NaN and infinity cover values that no integer holds.
  for (double channel : {8.0, -0.5, -1.0, 1e300, kNaN, kInfinity}) {
    // Adds the channel to any failure message, since the inner cases report only their command
    // names.
    SCOPED_TRACE(channel);
    ExpectEachEndsWith(kErrorBadChannelOrMemory, EveryCommandOn(channel));
  }
}

// A closed channel has no file: every read and write fails. Open, close and the at-end test
// work on it.
TEST(ChannelCommandsDeathTest, ClosedChannelsEndReadsAndWritesWithError3) {
  std::vector<DeathCase> cases;
  // No test here opens channel 5, so it is closed; the three commands that work on a closed
  // channel are left out.
  for (const DeathCase& c : EveryCommandOn(5)) {
    if (c.name != "open" && c.name != "close" && c.name != "at end") cases.push_back(c);
  }
  ExpectEachEndsWith(kErrorFileAccess, cases);
}

TEST(ChannelCommandsDeathTest, ReadingPastTheEndEndsWithError3) {
  // Nine bytes in all, four in "12\r\n" and five in "345\r\n"; the reads below are sized against
  // that length.
  const WorkingFile file("12\r\n345\r\n");
  auto afterOpening = [&](std::function<void()> reads) {
    // Capturing the file by reference is valid because EXPECT_EXIT runs the statement before the
    // test returns; the reads are copied into the lambda.
    return [&file, reads] {
      file.OpenOnChannel0(1);
      reads();
    };
  };
  ExpectEachEndsWith(
      kErrorFileAccess,
      {
          {"third line of two", afterOpening([] {
             CmdChannelReadLine(0);
             CmdChannelReadLine(0);
             CmdChannelReadLine(0);
           })},
          {"number line at the end", afterOpening([] {
             // Nine characters take the whole file, so the number line that follows starts at the
             // end.
             CmdChannelReadChars(0, 9);
             CmdChannelReadNumberLine(0);
           })},
          {"byte at the end", afterOpening([] {
             CmdChannelReadChars(0, 9);
             CmdChannelReadByte(0);
           })},
          {"word with one byte left", afterOpening([] {
             // Eight of the nine bytes are consumed, which leaves one, short of the two bytes a
             // word needs.
             CmdChannelReadChars(0, 8);
             CmdChannelReadWord(0);
           })},
          {"long with three bytes left", afterOpening([] {
             // Six bytes consumed leaves three, short of the four bytes a long needs.
             CmdChannelReadChars(0, 6);
             CmdChannelReadLong(0);
           })},
          {"double from nine bytes after two", afterOpening([] {
             // The word takes 2 bytes and leaves 7, short of the 8 a double needs.
             CmdChannelReadWord(0);
             CmdChannelReadDouble(0);
           })},
          {"ten characters from nine bytes", afterOpening([] { CmdChannelReadChars(0, 10); })},
          {"a huge count", afterOpening([] { CmdChannelReadChars(0, 1e12); })},
          {"a count beyond the integers", afterOpening([] { CmdChannelReadChars(0, 1e300); })},
          {"infinite count", afterOpening([] { CmdChannelReadChars(0, kInfinity); })},
          {"not a number as count", afterOpening([] { CmdChannelReadChars(0, kNaN); })},
      });
}

TEST(ChannelCommandsDeathTest, WritingAReadChannelOrReadingAWrittenOneEndsWithError3) {
  const WorkingFile file("abcdef\r\n");
  ExpectEachEndsWith(
      kErrorFileAccess,
      {
          {"write byte to a read channel", [&] {
             // Mode 1 opens for reading, so the byte write goes against the channel's mode.
             file.OpenOnChannel0(1);
             CmdChannelWriteByte(0, 1);
           }},
          {"write line to a read channel", [&] {
             file.OpenOnChannel0(1);
             CmdChannelWriteLine(0, "x");
           }},
          {"read byte from a write channel", [&] {
             file.OpenOnChannel0(0);
             // Writing first gives the file some bytes, so the failure comes from the channel's
             // mode and not from having nothing to read.
             CmdChannelWriteString(0, "abc");
             CmdChannelReadByte(0);
           }},
          {"read line from a write channel", [&] {
             file.OpenOnChannel0(0);
             CmdChannelReadLine(0);
           }},
          {"read chars from a write channel", [&] {
             file.OpenOnChannel0(0);
             CmdChannelReadChars(0, 1);
           }},
      });
}

// A failed open is no error; the closed channel fails at its first use.
TEST(ChannelCommandsDeathTest, AMissingFileFailsAtTheFirstRead) {
  // Exit status 98 marks an open that unexpectedly succeeded, so a file that happens to exist
  // cannot let the test pass.
  EXPECT_EXIT(
      {
        if (CmdChannelOpen(1, "no-such-file-for-channels.txt", 1) != 0) std::_Exit(98);
        CmdChannelReadNumberLine(1);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
}

}  // namespace
