#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/channel_commands.h"
#include "files/file_channels.h"
#include "files/file_replacement.h"
#include "runtime/runtime_error.h"
#include "support/file_size_limit.h"
#include "support/scratch_directory.h"

namespace {

// Readers that have the old file open keep reading it whole while it is replaced.
TEST(HandheldFileReplacementTest, ReadersOfTheOldFileAreNotDisturbed) {
  ScratchDirectory dir;
  const std::string name = dir.Write("level.txt", "old level");
  FileReplacement out;
  ASSERT_TRUE(out.Begin(name.c_str()));
  out.Write("new", 3);
  EXPECT_EQ(ScratchDirectory::Read(name), "old level");
  FileStream* reader = FileOpenRead(name.c_str());
  ASSERT_TRUE(out.Commit());
  char bytes[9];
  EXPECT_EQ(FileRead(reader, bytes, sizeof bytes), 9u);
  EXPECT_EQ(std::string(bytes, 9), "old level");
  FileClose(reader);
  EXPECT_EQ(ScratchDirectory::Read(name), "new");
}

TEST(HandheldFileReplacementTest, PermissionsAndLinksAreKept) {
  ScratchDirectory dir;
  const std::string name = dir.Write("settings.ini", "old");
  ASSERT_EQ(chmod(name.c_str(), 0640), 0);
  const std::string link = dir.File("link.ini");
  ASSERT_EQ(symlink(name.c_str(), link.c_str()), 0);
  FileReplacement out;
  ASSERT_TRUE(out.Begin(link.c_str()));
  out.Write("new", 3);
  ASSERT_TRUE(out.Commit());
  EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link still names the file";
  EXPECT_EQ(ScratchDirectory::Read(name), "new");
  struct stat status;
  ASSERT_EQ(stat(name.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Devices cannot be replaced by a file: they are written directly, as before.
TEST(HandheldFileReplacementTest, DevicesAreWrittenInPlace) {
  FileReplacement out;
  ASSERT_TRUE(out.Begin("/dev/null"));
  EXPECT_TRUE(out.Write("gone", 4));
  EXPECT_TRUE(out.Commit());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  ASSERT_TRUE(out.Begin("/dev/full"));
  out.Write("x", 1);
  EXPECT_FALSE(out.Commit()) << "the bytes never reached the device";
}

// The highscore file survives a save that dies half-way and one that meets a full disk: the
// next start still reads the old score.
TEST(HandheldFileReplacementDeathTest, TheHighscoreSurvivesAKillAndAFullDisk) {
  ScratchDirectory dir;
  const std::string name = dir.Write("hc.txt", "1234\r\n");
  EXPECT_EXIT(
      {
        FileSizeLimit fullDisk(3);
        CmdChannelOpen(1, name.c_str(), 0);
        CmdChannelWriteNumberLine(1, 56789);
        CmdChannelClose(1);
      },
      testing::ExitedWithCode(kErrorFileAccess), "");
  EXPECT_EQ(ScratchDirectory::Read(name), "1234\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a failed save takes its temporary file away";
  EXPECT_EXIT(
      {
        CmdChannelOpen(1, name.c_str(), 0);
        CmdChannelWriteNumberLine(1, 56789);
        std::_Exit(9);  // killed before the channel is closed
      },
      testing::ExitedWithCode(9), "");
  EXPECT_EQ(ScratchDirectory::Read(name), "1234\r\n");
}

}  // namespace
