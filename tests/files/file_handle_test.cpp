/*
 * Tests FileHandle, which holds a stream together with the file's size and a read position, and
 * the free stream functions it uses. OpenRead measures the size and starts at position zero, while
 * OpenWrite gives size 0. After Close, a failed open or a file that cannot be created, the stream
 * is null and size and position are zero. FileSizeField clamps a measured 64-bit length into the
 * handle's size field.
 */
#include "files/file_handle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/build_target.h"
#include "support/scratch_directory.h"

namespace {

// The state of a closed handle: no stream, and size and position both zero.
void ExpectClosed(const FileHandle& handle) {
  EXPECT_EQ(handle.file, nullptr);
  EXPECT_EQ(handle.size, 0);
  EXPECT_EQ(handle.position, 0);
}

TEST(FileHandleTest, OpenReadMeasuresTheLengthAndStartsAtZero) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", std::string(1234, 'x'));
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  EXPECT_NE(handle.file, nullptr);
  EXPECT_EQ(handle.size, 1234);
  EXPECT_EQ(handle.position, 0);
  char first[4];
  EXPECT_EQ(FileRead(handle.file, first, 4), 4u);
  EXPECT_EQ(std::string(first, 4), "xxxx");
}

TEST(FileHandleTest, OpenReadOfAMissingFileLeavesTheHandleClosed) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", "abc");
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  // Setting the position first shows that the failed reopen resets it and also drops the earlier
  // stream.
  handle.position = 2;
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  EXPECT_EQ(handle.OpenRead(dir.File("missing.bin").c_str()), 0);
  testing::internal::GetCapturedStdout();
  ExpectClosed(handle);
}

TEST(FileHandleTest, CloseZeroesEveryFieldAndCanBeRepeated) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", "abcdef");
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  handle.position = 3;
  handle.Close();
  ExpectClosed(handle);
  // Closing an already closed handle keeps it closed.
  handle.Close();
  ExpectClosed(handle);
}

TEST(FileHandleTest, OpenWriteTruncatesAndHasNoSize) {
  ScratchDirectory dir;
  const std::string name = dir.Write("out.txt", "old contents");
  {
    FileHandle handle;
    ASSERT_EQ(handle.OpenWrite(name.c_str()), 1);
    EXPECT_EQ(handle.size, 0);
    EXPECT_EQ(handle.position, 0);
    EXPECT_EQ(FileWrite(handle.file, "new", 3), 3u);
    // The position stays 0 because FileWrite works on the stream and never touches the handle's
    // fields.
    EXPECT_EQ(handle.position, 0);
  }  // the handle owns its stream: leaving the scope closes and flushes it
  EXPECT_EQ(ScratchDirectory::Read(name), "new");
}

TEST(FileHandleTest, MeasuringTheSizeKeepsTheCurrentOffset) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", "0123456789");
  FileStream* stream = FileOpenRead(name.c_str());
  ASSERT_NE(stream, nullptr);
  char skipped[3];
  ASSERT_EQ(FileRead(stream, skipped, 3), 3u);
  // Measuring returns 10 and restores offset 3, so the next read gives '3'.
  EXPECT_EQ(FileMeasureSize(stream), 10);
  EXPECT_EQ(FileTell(stream), 3);
  char next;
  ASSERT_EQ(FileRead(stream, &next, 1), 1u);
  EXPECT_EQ(next, '3');
  EXPECT_TRUE(FileClose(stream));
}

TEST(FileHandleTest, SeekFromEachOrigin) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", "0123456789");
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  char c;
  // Moving -3 from the end of 10 bytes reaches offset 7, and reading it leaves offset 8. Then -5
  // from the current offset reaches 3, and 9 from the start is the last byte, after which a read
  // returns 0.
  ASSERT_TRUE(FileSeek(handle.file, -3, FileOrigin::End));
  ASSERT_EQ(FileRead(handle.file, &c, 1), 1u);
  EXPECT_EQ(c, '7');
  ASSERT_TRUE(FileSeek(handle.file, -5, FileOrigin::Current));
  ASSERT_EQ(FileRead(handle.file, &c, 1), 1u);
  EXPECT_EQ(c, '3');
  ASSERT_TRUE(FileSeek(handle.file, 9, FileOrigin::Start));
  ASSERT_EQ(FileRead(handle.file, &c, 1), 1u);
  EXPECT_EQ(c, '9');
  EXPECT_EQ(FileRead(handle.file, &c, 1), 0u);
}

TEST(FileHandleTest, AnEmptyFileOpensWithSizeZero) {
  ScratchDirectory dir;
  const std::string name = dir.Write("empty.bin", "");
  FileHandle handle;
  ASSERT_EQ(handle.OpenRead(name.c_str()), 1);
  EXPECT_EQ(handle.size, 0);
  char c;
  EXPECT_EQ(FileRead(handle.file, &c, 1), 0u);
}

TEST(FileHandleTest, SizeFieldOfMeasuredLengths) {
  // Negative lengths become 0, and lengths beyond the int32 maximum are clamped to it; 5 << 32 is
  // far past that.
  EXPECT_EQ(FileSizeField(-1), 0);
  EXPECT_EQ(FileSizeField(0), 0);
  EXPECT_EQ(FileSizeField(70000), 70000);
  EXPECT_EQ(FileSizeField(std::numeric_limits<int32_t>::max()),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(FileSizeField(int64_t{5} << 32), std::numeric_limits<int32_t>::max());
}

TEST(FileHandleTest, AFileThatCannotBeCreatedIsReportedOnTheHandheldOnly) {
  ScratchDirectory dir;
  const std::string name = dir.File("no-such-folder/out.txt");
  testing::internal::CaptureStdout();
  FileHandle handle;
  EXPECT_EQ(handle.OpenWrite(name.c_str()), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  ExpectClosed(handle);
  if (kBuildTarget == BuildTarget::Handheld) {
    EXPECT_EQ(printed, "can't write to file: " + name + "\n");
  } else {
    EXPECT_EQ(printed, "");
  }
}

TEST(FileHandleTest, FileCreateIsSilent) {
  ScratchDirectory dir;
  testing::internal::CaptureStdout();
  // FileCreate fails quietly with null, unlike OpenWrite, which reports the failure on the
  // handheld.
  EXPECT_EQ(FileCreate(dir.File("no-such-folder/out.txt").c_str()), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
