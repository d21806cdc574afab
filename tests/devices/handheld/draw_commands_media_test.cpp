// Media file names through the pack archive: pictures and fonts found only as archive entries
// load like plain files, and names found nowhere fail as each command says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "draw_commands_fixture.h"
#include "files/pack_temp_file.h"
#include "files/pack_test_archive.h"
#include "support/scratch_directory.h"

namespace {

constexpr Rgb kWhiteRgb{255, 255, 255};

// Every test here starts with an archive holding three all-white pictures: a 10 x 12 sprite, a 128
// x 256 font and a full-screen background.
class DrawMediaTest : public DrawCommandsTest {
 protected:
  void SetUp() override {
    DrawCommandsTest::SetUp();
    std::filesystem::create_directories(PathOf("unpacked"));
    // Unpacked entries go under the test's own directory, so DeviceTest::TearDown removes them
    // along with it.
    SetPackTempDirectory(PathOf("unpacked/").c_str());
    // Each entry is a picture file written here, then removed: only the archive has it.
    TestPack pack("leading bytes");
    AddPicture(&pack, "sprite.bmp", 10, 12);
    AddPicture(&pack, "font.bmp", 128, 256);
    AddPicture(&pack, "back.bmp", kWidth, kHeight);
    const std::string archive = PathOf("media.pak");
    std::ofstream(archive, std::ios::binary) << pack.Build();
    SetPackArchivePaths(archive.c_str(), "");
  }

  void TearDown() override {
    DrawCommandsTest::TearDown();
    // This runs after the base teardown, so later tests do not unpack into a directory that has
    // been deleted.
    SetPackTempDirectory("");
  }

  void AddPicture(TestPack* pack, const std::string& name, int width, int height) {
    const std::string path = WriteBmp(name, width, height, [](int, int) { return kWhiteRgb; });
    pack->Add(name, ScratchDirectory::Read(path));
    std::filesystem::remove(path);
  }

  // Runs a command, keeping what it printed.
  template <typename Command>
  std::string Printed(Command command) {
    testing::internal::CaptureStdout();
    command();
    return testing::internal::GetCapturedStdout();
  }

  static bool EndsWith(const std::string& text, const std::string& end) {
    // The size check comes first, because text.size() - end.size() would otherwise wrap around.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  void ExpectSpriteSize(double sprite, double width, double height) {
    // Starting at -1 shows whether CmdGetSpriteSize wrote the outputs at all.
    double spriteWidth = -1, spriteHeight = -1;
    CmdGetSpriteSize(sprite, &spriteWidth, &spriteHeight);
    EXPECT_EQ(spriteWidth, width) << sprite;
    EXPECT_EQ(spriteHeight, height) << sprite;
  }
};

TEST_F(DrawMediaTest, PicturesAndFontsLoadFromTheArchive) {
  // The archive entry is "sprite.bmp", so the directory part of the name is not needed for the
  // match.
  Printed([] { CmdLoadSprite("gfx/sprite.bmp", 1); });
  ExpectSpriteSize(1, 10, 12);
  double loaded = 0;
  // An upper-case name still finds the entry, and the call returns 1.
  Printed([&] { loaded = CmdLoadSpriteDefaultKey("SPRITE.BMP", 2); });
  EXPECT_EQ(loaded, 1);
  ExpectSpriteSize(2, 10, 12);

  Printed([] { CmdLoadFont("font.bmp", 3); });
  double width = 0, height = 0;
  CmdGetFontSize(&width, &height);
  // The 128 x 256 font picture holds 16 x 16 glyphs, so each glyph is 128 / 16 = 8 wide and 256 /
  // 16 = 16 high.
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 16);

  // Clearing to 0 first means every pixel being white proves the background replaced the whole
  // back buffer.
  FillBack(0);
  Printed([] { CmdLoadBackground("back.bmp"); });
  EXPECT_TRUE(device_->backEnd->screens[0].HasPixels());
  EXPECT_EQ(CountBackDifferentFrom(kWhitePixel), 0);
}

// The program's string keeps its text, though the device opened an unpacked file.
TEST_F(DrawMediaTest, TheProgramsNameIsNotReplacedByTheUnpackedFilesPath) {
  const BasicString name = "sprite.bmp";
  Printed([&] { CmdLoadSprite(name, 1); });
  ExpectSpriteSize(1, 10, 12);
  EXPECT_STREQ(name.CStr(), "sprite.bmp");
  EXPECT_EQ(name.Length(), 10);
}

TEST_F(DrawMediaTest, ASpriteFoundNowhereIsReportedByItsNameAndLeftDeleted) {
  Printed([] { CmdLoadSprite("sprite.bmp", 1); });
  // The failure message must be the last line printed, and it must carry the name as the program
  // gave it.
  const std::string printed = Printed([] { CmdLoadSprite("gfx/nothing.bmp", 1); });
  EXPECT_TRUE(EndsWith(printed, "\nLOADSPRITE: failed to open file: gfx/nothing.bmp\n"))
      << printed;
  // Sprite 1 was loaded before this, so a size of 0 x 0 shows that the failed load deleted it.
  ExpectSpriteSize(1, 0, 0);
}

TEST_F(DrawMediaTest, ASpriteWithTheDefaultKeyFoundNowhereGivesZeroWithoutAMessage) {
  Printed([] { CmdLoadSprite("sprite.bmp", 1); });
  double loaded = -1;
  const std::string printed =
      Printed([&] { loaded = CmdLoadSpriteDefaultKey("nothing.bmp", 1); });
  EXPECT_EQ(loaded, 0);
  // Unlike CmdLoadSprite, this variant prints no LOADSPRITE message.
  EXPECT_EQ(printed.find("LOADSPRITE"), std::string::npos) << printed;
  ExpectSpriteSize(1, 0, 0);
}

TEST_F(DrawMediaTest, AFontFoundNowhereLeavesTheBuiltInFontCurrent) {
  Printed([] { CmdLoadFont("font.bmp", 3); });
  Printed([] { CmdLoadFont("nothing.bmp", 3); });
  // The font number stays 3, but the 8 x 8 size is the built-in font's, not the 8 x 16 font loaded
  // just before.
  EXPECT_EQ(gCurrentFont, 3);
  double width = 0, height = 0;
  CmdGetFontSize(&width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
}

TEST_F(DrawMediaTest, ABackgroundFoundNowhereClearsTheBackground) {
  Printed([] { CmdLoadBackground("back.bmp"); });
  Printed([] { CmdLoadBackground("nothing.bmp"); });
  EXPECT_FALSE(device_->backEnd->screens[0].HasPixels());
  // Both the stored screen and the back buffer are emptied, with every pixel back to 0.
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
}

}  // namespace
