#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "files/pack_archive_fixture.h"
#include "files/pack_test_archive.h"

namespace {

TEST_F(PackArchiveTest, TheHandheldUnpacksToItsMemoryCard) {
  EXPECT_EQ(DefaultPackTempDirectory(), "/mnt/sd/");
  SetPackTempDirectory("");
  EXPECT_EQ(PackTempDirectory(), "/mnt/sd/");
  SetPackTempDirectory("/card");
  EXPECT_EQ(PackTempDirectory(), "/card/");
}

// Start-up names the program's directory as the archive: the handheld opens it, cannot read a
// trailer from it, and reports each miss with the context left enabled.
TEST_F(PackArchiveTest, ADirectoryAsArchiveMissesWithTheContextEnabled) {
  SetPackArchivePaths(dir_.path().string().c_str(), "");
  EXPECT_EQ(Resolve("ship.bmp"), 0);
  ExpectReported("can't open(3): ship.bmp\n");
  EXPECT_EQ(gPackArchive->enabled, 1);
}

// The temporary name is predictable, so a link planted under it must not be written through.
TEST_F(PackArchiveTest, ALinkPlantedUnderTheTemporaryNameIsReplaced) {
  UseArchive(TestPack().Add("ship.bmp", "packed").Build());
  const std::string victim = dir_.Write("victim.txt", "precious");
  const uint32_t storedSize = static_cast<uint32_t>(TestPack::Packed("packed").size());
  const std::string temp = PackTempFileName(tempDirectory_, 0, storedSize, "ship.bmp");
  ASSERT_EQ(symlink(victim.c_str(), temp.c_str()), 0);
  ASSERT_EQ(Resolve("ship.bmp"), 1);
  ASSERT_EQ(std::string(out_), temp);
  EXPECT_EQ(ScratchDirectory::Read(victim), "precious");
  EXPECT_EQ(ScratchDirectory::Read(temp), "packed");
}

TEST_F(PackArchiveTest, APlainNameLongerThanThePathFieldsFitsTheStringItCameIn) {
  std::string longName;
  for (char part = 'd'; part <= 'h'; ++part) longName += std::string(200, part) + "/";
  longName += "plain.bmp";
  dir_.Write(longName, "plain");
  BasicString name = longName.c_str();
  EXPECT_EQ(gPackArchive->Resolve(name), 1);
  EXPECT_STREQ(name.CStr(), longName.c_str());
}

}  // namespace
