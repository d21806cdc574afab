#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace {

// Every name in the directory: a replacement leaves no temporary file behind.
std::vector<std::string> Names(const ScratchDirectory& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

using Names_ = std::vector<std::string>;

TEST(FileReplacementTest, TheNewBytesTakeTheOldFilesPlaceAtCommit) {
  ScratchDirectory dir;
  const std::string name = dir.Write("hc.txt", "1234\r\n");
  FileReplacement out;
  ASSERT_TRUE(out.Begin(name.c_str()));
  EXPECT_TRUE(out.Write("5", 1));
  EXPECT_TRUE(out.Write("00\r\n", 4));
  EXPECT_EQ(Names(dir).size(), 2u) << "the new bytes go to a file beside the old one";
  EXPECT_TRUE(out.Commit());
  EXPECT_FALSE(out.IsActive());
  EXPECT_EQ(ScratchDirectory::Read(name), "500\r\n");
  EXPECT_EQ(Names(dir), Names_{"hc.txt"});
}

TEST(FileReplacementTest, AbandonedOrFailedReplacementsKeepTheOldFile) {
  ScratchDirectory dir;
  const std::string name = dir.Write("hc.txt", "1234\r\n");
  {
    FileReplacement out;
    ASSERT_TRUE(out.Begin(name.c_str()));
    out.Write("9", 1);
  }  // leaving the scope abandons it
  EXPECT_EQ(ScratchDirectory::Read(name), "1234\r\n");
  FileReplacement failed;
  ASSERT_TRUE(failed.Begin(name.c_str()));
  failed.Write("9", 1);
  failed.MarkFailed();
  EXPECT_FALSE(failed.Write("9", 1));
  EXPECT_FALSE(failed.Commit());
  EXPECT_EQ(ScratchDirectory::Read(name), "1234\r\n");
  EXPECT_EQ(Names(dir), Names_{"hc.txt"});
  EXPECT_FALSE(failed.Commit()) << "nothing is left to commit";
}

// A file that did not exist is there from the start, as a file opened for writing always was,
// and gone again when the replacement fails.
TEST(FileReplacementTest, ANewFileExistsFromTheStartAndGoesWhenAbandoned) {
  ScratchDirectory dir;
  const std::string name = dir.File("new.txt");
  FileReplacement out;
  ASSERT_TRUE(out.Begin(name.c_str()));
  EXPECT_TRUE(std::filesystem::exists(name));
  out.Abandon();
  EXPECT_TRUE(Names(dir).empty());
  ASSERT_TRUE(out.Begin(name.c_str()));
  out.Write("made", 4);
  EXPECT_TRUE(out.Commit());
  EXPECT_EQ(ScratchDirectory::Read(name), "made");
  EXPECT_EQ(Names(dir), Names_{"new.txt"});
}

TEST(FileReplacementTest, TargetsThatCannotBeWrittenAreRefusedUntouched) {
  ScratchDirectory dir;
  std::filesystem::create_directories(dir.path() / "folder");
  FileReplacement out;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(out.Begin(dir.File("missing/out.txt").c_str()));
  EXPECT_FALSE(out.Begin(dir.File("folder").c_str()));
  EXPECT_FALSE(out.BeginOrReport(dir.File("folder").c_str()));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(out.IsActive());
  EXPECT_FALSE(out.Write("x", 1));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
  EXPECT_EQ(Names(dir), Names_{"folder"});
  // Only the handheld prints it.
  EXPECT_TRUE(printed.empty() || printed == "can't write to file: " + dir.File("folder") + "\n")
      << printed;
}

// A writer that takes a stream writes through it; a second replacement of the same file
// started meanwhile simply comes later.
TEST(FileReplacementTest, StreamWritersAndOneReplacementAfterAnother) {
  ScratchDirectory dir;
  const std::string name = dir.Write("data.bin", "old");
  FileReplacement first;
  ASSERT_TRUE(first.Begin(name.c_str()));
  ASSERT_EQ(FileWrite(first.Stream(), "first", 5), 5u);
  ASSERT_TRUE(first.Commit());
  FileReplacement second;
  ASSERT_TRUE(second.Begin(name.c_str()));
  second.Write("second", 6);
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ScratchDirectory::Read(name), "second");
}

}  // namespace
