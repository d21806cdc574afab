// Copies that fail part-way, on the handheld's file system: the target keeps its old bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_commands.h"
#include "support/file_size_limit.h"
#include "support/scratch_directory.h"

namespace {

using Names = std::vector<std::string>;

// With a 6000-byte FileSizeLimit, the 20000-byte copy cannot finish, yet the target must keep "old
// target".
TEST(HandheldFileCommandsTest, ACopyThatMeetsAFullDiskLeavesTheOldTarget) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("source.bin", std::string(20000, 's'));
  dir.Write("target.bin", "old target");
  {
    FileSizeLimit fullDisk(6000);
    CmdCopyFileContents("source.bin", "target.bin");
  }
  EXPECT_EQ(ScratchDirectory::Read(dir.File("target.bin")), "old target");
  // Only the two original names remain, so the failed copy left no temporary file beside the
  // target.
  EXPECT_EQ(dir.Names(), (Names{"source.bin", "target.bin"}));
  {
    FileSizeLimit fullDisk(6000);
    CmdCopyFileContents("source.bin", "new.bin");
  }
  // A failed copy to a name that did not exist leaves no new.bin behind.
  EXPECT_EQ(dir.Names(), (Names{"source.bin", "target.bin"})) << "no part of a copy is left";
}

// A folder opens for reading on the handheld but gives no bytes.
TEST(HandheldFileCommandsTest, ACopyOfASourceThatCannotBeReadLeavesTheOldTarget) {
  ScratchDirectory dir(/*enter=*/true);
  std::filesystem::create_directory(dir.path() / "folder");
  dir.Write("target.bin", "old target");
  // The folder gives no bytes, so the copy fails and the target is unchanged.
  CmdCopyFileContents("folder", "target.bin");
  EXPECT_EQ(ScratchDirectory::Read(dir.File("target.bin")), "old target");
  EXPECT_EQ(dir.Names(), (Names{"folder", "target.bin"}));
}

TEST(HandheldFileCommandsDeathTest, ACopyKilledPartWayLeavesTheOldTarget) {
  ScratchDirectory dir(/*enter=*/true);
  dir.Write("source.bin", std::string(20000, 's'));
  dir.Write("target.bin", "old target");
  // With killing set, the limit ends the child with SIGXFSZ in the middle of the copy, and the
  // target is still intact afterwards.
  EXPECT_EXIT(
      {
        FileSizeLimit killedPartWay(6000, /*killing=*/true);
        CmdCopyFileContents("source.bin", "target.bin");
      },
      testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(ScratchDirectory::Read(dir.File("target.bin")), "old target");
}

}  // namespace
