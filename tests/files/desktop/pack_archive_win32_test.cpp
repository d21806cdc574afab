#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/pack_archive_fixture.h"
#include "files/pack_test_archive.h"

namespace {

std::string SystemTempDirectory() {
  char directory[MAX_PATH + 1] = {};
  return std::string(directory, GetTempPathA(sizeof directory, directory));
}

TEST_F(PackArchiveTest, TheDesktopUnpacksToTheSystemTemporaryDirectory) {
  EXPECT_EQ(DefaultPackTempDirectory(), SystemTempDirectory());
  SetPackTempDirectory("");
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  ASSERT_EQ(Resolve("ship.bmp"), 1);
  const uint32_t storedSize = static_cast<uint32_t>(TestPack::Packed("packed").size());
  EXPECT_EQ(std::string(out_), PackTempFileName(SystemTempDirectory(), 0, storedSize, "ship.bmp"));
  EXPECT_EQ(ScratchDirectory::Read(out_), "packed");
  EXPECT_EQ(printed_, "");
  ReleasePackArchive(gPackArchive);
  EXPECT_FALSE(Exists(out_));
}

// Start-up names the program's directory as the archive: the desktop cannot open a directory
// as a file, so the context disables itself at the first miss.
TEST_F(PackArchiveTest, ADirectoryAsArchiveDisablesTheContext) {
  SetPackArchivePaths(dir_.path().string().c_str(), "");
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  EXPECT_EQ(printed_, "");
  EXPECT_EQ(gPackArchive->enabled, 0);
}

}  // namespace
