/*
 * Tests the Windows desktop file backend. It checks that a path with forward slashes and a
 * different letter case still opens, that every failure stays silent, and that readers and a
 * writer follow sharing rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/file_handle.h"
#include "support/scratch_directory.h"

namespace {

TEST(DesktopFileBackendTest, ForwardSlashesAndAnyLetterCaseOpen) {
  ScratchDirectory dir;
  dir.Write("data/level.txt", "level");
  FileHandle handle;
  testing::internal::CaptureStdout();
  // The path differs in letter case and uses forward slashes, yet the file is found and nothing is
  // printed.
  EXPECT_EQ(handle.OpenRead(dir.File("DATA/Level.TXT").c_str()), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(handle.size, 5);
}

TEST(DesktopFileBackendTest, MissingFilesAreSilent) {
  ScratchDirectory dir;
  FileHandle handle;
  testing::internal::CaptureStdout();
  EXPECT_EQ(handle.OpenRead(dir.File("missing.txt").c_str()), 0);
  EXPECT_EQ(FileOpenReadExact(dir.File("missing.txt").c_str()), nullptr);
  EXPECT_EQ(handle.OpenWrite(dir.File("missing/out.txt").c_str()), 0);
  // Even an explicit diagnostic prints nothing in this build.
  PrintFileDiagnostic("can't open(%d): %s\n", 3, "x.bmp");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Readers share with readers only; a file being written is shared with nobody.
TEST(DesktopFileBackendTest, SharingFollowsTheOpenMode) {
  ScratchDirectory dir;
  const std::string name = dir.Write("shared.txt", "abc");
  FileHandle reader;
  ASSERT_EQ(reader.OpenRead(name.c_str()), 1);
  FileHandle secondReader;
  EXPECT_EQ(secondReader.OpenRead(name.c_str()), 1);
  FileHandle writer;
  // Write access is refused while readers hold the file.
  EXPECT_EQ(writer.OpenWrite(name.c_str()), 0);
  reader.Close();
  secondReader.Close();
  ASSERT_EQ(writer.OpenWrite(name.c_str()), 1);
  // Once the writer holds the file, even a reader is refused.
  EXPECT_EQ(reader.OpenRead(name.c_str()), 0);
}

}  // namespace
