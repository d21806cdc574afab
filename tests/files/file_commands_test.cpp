/*
 * Tests commands that query, copy and delete files by names relative to a scratch directory the
 * fixture enters. It covers existence and size, a chunked copy that overwrites any old target, and
 * the failure cases: a missing source, a target that cannot be created, and copying a file onto
 * itself.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

// Bytes 0 to 255 over and over, so a chunk in the wrong place shows.
std::string CountingBytes(size_t count) {
  std::string bytes(count, '\0');
  // The i / 256 term shifts each pass over the byte values, so equal-sized chunks at different
  // offsets still differ.
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  return bytes;
}

class FileCommandsTest : public testing::Test {
 protected:
  bool Exists(const std::string& name) { return std::filesystem::exists(dir_.path() / name); }

  ScratchDirectory dir_{/*enter=*/true};
};

TEST_F(FileCommandsTest, ExistenceAndSizeOfFiles) {
  dir_.Write("ten.bin", CountingBytes(10000));
  dir_.Write("empty.bin", "");
  EXPECT_EQ(CmdFileExists("ten.bin"), 1);
  EXPECT_EQ(CmdFileSize("ten.bin"), 10000);
  EXPECT_EQ(CmdFileExists("empty.bin"), 1);
  EXPECT_EQ(CmdFileSize("empty.bin"), 0);
  testing::internal::CaptureStdout();  // the handheld's case search prints its lines
  EXPECT_EQ(CmdFileExists("missing.bin"), 0);
  // A missing file has size 0, the same as an empty one; only the existence check tells them
  // apart.
  EXPECT_EQ(CmdFileSize("missing.bin"), 0);
  EXPECT_EQ(CmdFileExists(""), 0);
  testing::internal::GetCapturedStdout();
}

// The handheld's system opens a directory for reading; the desktop's does not.
TEST_F(FileCommandsTest, ADirectoryExistsOnTheHandheldOnly) {
  std::filesystem::create_directory(dir_.path() / "folder");
  EXPECT_EQ(CmdFileExists("folder"), kBuildTarget == BuildTarget::Handheld ? 1 : 0);
}

TEST_F(FileCommandsTest, CopiesEveryByteOverAnyOldTarget) {
  const std::string bytes = CountingBytes(10000);  // chunks of 4096, 4096 and 1808
  dir_.Write("source.bin", bytes);
  // The old target is twice as long as the source, so a copy that kept its tail would show.
  dir_.Write("target.bin", CountingBytes(20000));
  CmdCopyFileContents("source.bin", "target.bin");
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("target.bin")), bytes);
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("source.bin")), bytes);

  dir_.Write("empty.bin", "");
  // An empty source still creates an empty target.
  CmdCopyFileContents("empty.bin", "copy.bin");
  EXPECT_TRUE(Exists("copy.bin"));
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("copy.bin")), "");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"copy.bin", "empty.bin", "source.bin",
                                                    "target.bin"}))
      << "a copy leaves no other file behind";
}

TEST_F(FileCommandsTest, AMissingSourceCreatesNoTarget) {
  testing::internal::CaptureStdout();
  CmdCopyFileContents("missing.bin", "target.bin");
  testing::internal::GetCapturedStdout();
  // No empty target is left behind when the source cannot be opened.
  EXPECT_FALSE(Exists("target.bin"));
}

TEST_F(FileCommandsTest, AnUncreatableTargetIsReportedByTheHandheldOnly) {
  dir_.Write("source.bin", "abc");
  testing::internal::CaptureStdout();
  CmdCopyFileContents("source.bin", "no/such/folder/target.bin");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, kBuildTarget == BuildTarget::Handheld
                         ? "can't write to file: no/such/folder/target.bin\n"
                         : "");
  // The source is left intact by the failed copy.
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("source.bin")), "abc");
}

TEST_F(FileCommandsTest, CopyingAFileOntoItselfKeepsIt) {
  dir_.Write("self.bin", "precious");
  CmdCopyFileContents("self.bin", "self.bin");
  // A different spelling of the same path must also keep the contents.
  CmdCopyFileContents("self.bin", "./self.bin");
  EXPECT_EQ(ScratchDirectory::Read(dir_.File("self.bin")), "precious");
}

TEST_F(FileCommandsTest, DeleteRemovesTheFileAndIgnoresAMissingOne) {
  dir_.Write("gone.bin", "x");
  CmdDeleteFile("gone.bin");
  EXPECT_FALSE(Exists("gone.bin"));
  // Deleting a missing file or an empty name is expected to return quietly.
  CmdDeleteFile("gone.bin");
  CmdDeleteFile("");
}

}  // namespace
