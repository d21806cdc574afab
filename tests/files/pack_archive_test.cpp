#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "files/pack_archive.h"

namespace {

class PackArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    gPackArchive = new PackArchive();
    gSparePackArchive = new PackArchive();
  }
  void TearDown() override {
    ReleasePackArchive(gPackArchive);
    ReleasePackArchive(gSparePackArchive);
  }

  static void Unpacked(PackArchive* context, const char* name) {
    std::ofstream(name) << "unpacked";
    std::snprintf(context->lastTempFile, sizeof context->lastTempFile, "%s", name);
  }
  static bool Exists(const char* name) { return std::ifstream(name).good(); }
};

TEST_F(PackArchiveTest, SettingThePathsEnablesAndForgetsTheUnpackedFiles) {
  gPackArchive->enabled = 0;
  Unpacked(gPackArchive, "sbxAAone.bmp");
  Unpacked(gSparePackArchive, "sbxAAtwo.bmp");
  SetPackArchivePaths("data.pak", "spare.pak");
  EXPECT_EQ(gPackArchive->enabled, 1);
  EXPECT_STREQ(gPackArchive->archivePath, "data.pak");
  EXPECT_STREQ(gSparePackArchive->archivePath, "spare.pak");
  EXPECT_STREQ(gPackArchive->lastTempFile, "");
  EXPECT_FALSE(Exists("sbxAAone.bmp"));
  EXPECT_FALSE(Exists("sbxAAtwo.bmp"));
}

TEST_F(PackArchiveTest, ReleaseRemovesOnlyAFileThatWasUnpacked) {
  Unpacked(gPackArchive, "sbxBCship.bmp");
  std::ofstream("pack_release_plain.bmp") << "plain";
  ReleasePackArchive(gPackArchive);
  ReleasePackArchive(gSparePackArchive);  // never unpacked anything
  EXPECT_EQ(gPackArchive, nullptr);
  EXPECT_EQ(gSparePackArchive, nullptr);
  EXPECT_FALSE(Exists("sbxBCship.bmp"));
  EXPECT_TRUE(Exists("pack_release_plain.bmp"));
  std::remove("pack_release_plain.bmp");
}

}  // namespace
