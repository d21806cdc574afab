#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/directory_commands.h"
#include "files/file_commands.h"
#include "files/handheld/directory_test_command.h"
#include "support/scratch_directory.h"

namespace {

TEST(HandheldDirectoryTest, TellsDirectoriesFromFiles) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("file.txt", "x");
  std::filesystem::create_directory(dir.path() / "folder");
  EXPECT_EQ(CmdIsDirectory("folder"), 1);
  EXPECT_EQ(CmdIsDirectory("."), 1);
  EXPECT_EQ(CmdIsDirectory("file.txt"), 0);
  EXPECT_EQ(CmdIsDirectory("missing"), 0);
  EXPECT_EQ(CmdIsDirectory(""), 0);
}

// A directory opens for reading but gives no bytes: the copy fails and leaves no target.
TEST(HandheldDirectoryTest, ACopyThatFailsRemovesTheTarget) {
  ScratchDirectory dir(/*enter=*/true);
  std::filesystem::create_directory(dir.path() / "folder");
  CmdCopyFileContents("folder", "copy.bin");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "copy.bin"));
}

// A current directory that was removed has no name: it reads as "/" and lists nothing.
TEST(HandheldDirectoryTest, ARemovedCurrentDirectoryReadsAsTheRoot) {
  ScratchDirectory dir(/*enter=*/true);
  std::filesystem::create_directory(dir.path() / "doomed");
  testing::internal::CaptureStdout();
  ASSERT_EQ(CmdChangeDirectory("doomed"), 1);
  testing::internal::GetCapturedStdout();
  std::filesystem::remove(dir.path() / "doomed");
  EXPECT_STREQ(CmdCurrentDirectory().CStr(), "/");
  BasicArray<BasicString> entries;
  entries.Dim(3);
  EXPECT_EQ(CmdListDirectoryEntries("*", entries), 0);
  EXPECT_EQ(entries.DimSize(0), 0);
}

// Paths longer than the old 260-byte buffer are named in full.
TEST(HandheldDirectoryTest, LongCurrentDirectoriesAreNamedInFull) {
  ScratchDirectory dir(/*enter=*/true);
  const std::filesystem::path deep =
      dir.path() / std::string(100, 'a') / std::string(100, 'b') / std::string(100, 'c');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  EXPECT_EQ(std::string(CmdCurrentDirectory().CStr()), deep.generic_string() + "/");
}

}  // namespace
