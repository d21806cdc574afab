#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/channel_commands.h"
#include "files/file_channels.h"
#include "files/line_reader.h"
#include "runtime/runtime_error.h"
#include "support/scratch_directory.h"

namespace {

// A stream that cannot seek: a pipe already holding bytes, its writing end closed.
FileStream* PipeHolding(const std::string& bytes) {
  int ends[2];
  if (pipe(ends) != 0) return nullptr;
  const bool written = write(ends[1], bytes.data(), bytes.size()) ==
                       static_cast<ssize_t>(bytes.size());
  close(ends[1]);
  FILE* stream = written ? fdopen(ends[0], "rb") : nullptr;
  if (stream == nullptr) close(ends[0]);
  return reinterpret_cast<FileStream*>(stream);
}

// The bytes behind a line feed cannot be given back to a pipe; the reader says so rather than
// losing them.
TEST(HandheldLineReaderTest, AStreamThatCannotSeekBackFails) {
  FileHandle handle;
  handle.AdoptForReading(PipeHolding("ab\ncd\n"));
  ASSERT_TRUE(handle.IsOpen());
  char buffer[kLineReadLimit + 1];
  EXPECT_EQ(ReadTextLine(handle, buffer), LineReadResult::Failure);
}

TEST(HandheldChannelDeathTest, LinesThatCannotBeReadWholeEndWithError3) {
  EXPECT_EXIT(
      {
        gFileChannels.channels[0].AdoptForReading(PipeHolding("ab\ncd\n"));
        CmdChannelReadLine(0);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
}

// A full memory card: a write larger than the stream's buffer fails at once, a small one when
// the channel is closed or reopened.
TEST(HandheldChannelDeathTest, WritesToAFullDeviceEndWithError3) {
  const std::string large(100000, 'x');
  EXPECT_EXIT(
      {
        CmdChannelOpen(0, "/dev/full", 0);
        CmdChannelWriteString(0, large.c_str());
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
  EXPECT_EXIT(
      {
        CmdChannelOpen(0, "/dev/full", 0);
        CmdChannelWriteLine(0, "12345");
        CmdChannelClose(0);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
  EXPECT_EXIT(
      {
        CmdChannelOpen(0, "/dev/full", 0);
        CmdChannelWriteByte(0, 1);
        CmdChannelOpen(0, "/dev/full", 0);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
}

// Counts near the limits of a string on files larger than any string: a count no string can
// hold fails before anything is allocated, and no count wraps to a smaller one.
TEST(HandheldChannelDeathTest, CountsNoStringCanHoldEndWithError3) {
  ScratchDirectory dir;
  const std::string name = dir.File("large.bin");
  std::filesystem::resize_file(dir.Write("large.bin", "abc"), 5000000000);  // sparse
  for (const double count : {2147483647.0, 2147483648.0, 4294967296.0 + 3, 5e9}) {
    EXPECT_EXIT(
        {
          CmdChannelOpen(0, name.c_str(), 1);
          const BasicString text = CmdChannelReadChars(0, count);
          std::printf("read %d bytes\n", text.Length());
          std::_Exit(0);
        },
        testing::ExitedWithCode(kErrorFileAccess), "")
        << count;
  }
}

// A stream without a length gives what it holds: only fewer bytes than asked fail.
TEST(HandheldChannelTest, StreamsWithoutALengthAreReadAsTheBytesArrive) {
  gFileChannels.channels[0].AdoptForReading(PipeHolding("abcdef"));
  EXPECT_STREQ(CmdChannelReadChars(0, 4).CStr(), "abcd");
  EXPECT_STREQ(CmdChannelReadChars(0, 2).CStr(), "ef");
  ASSERT_EQ(CmdChannelOpen(1, "/dev/zero", 1), 1);
  EXPECT_STREQ(CmdChannelReadChars(1, 100000).CStr(), "");
  EXPECT_EQ(gFileChannels.channels[1].position, 100000);
  gFileChannels.CloseAll();
  EXPECT_EXIT(
      {
        gFileChannels.channels[0].AdoptForReading(PipeHolding("abc"));
        CmdChannelReadChars(0, 4);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
}

TEST(HandheldChannelTest, TheExitHandlerClosesAFullDeviceQuietly) {
  ASSERT_EQ(CmdChannelOpen(0, "/dev/full", 0), 1);
  CmdChannelWriteByte(0, 1);
  CloseFileChannelsAtExit();
  EXPECT_FALSE(gFileChannels.channels[0].IsOpen());
}

}  // namespace
