// The main routine's start: resources in their slots, the arrays, the logo state and the
// highscore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devices/commands/draw_commands.h"
#include "devices/commands/sound_commands.h"
#include "game/game_globals.h"
#include "game/game_main.h"
#include "game_fixture.h"

namespace {

using GameStartTest = GameTest;

struct Size {
  double width = 0;
  double height = 0;
};

Size SpriteSize(double sprite) {
  Size size;
  CmdGetSpriteSize(sprite, &size.width, &size.height);
  return size;
}

Size FontSize(double font) {
  CmdSelectFont(font);
  Size size;
  CmdGetFontSize(&size.width, &size.height);
  return size;
}

TEST_F(GameStartTest, LeavesFontThreeCurrentAndTheLogoStateWithTheStoredHighscore) {
  directory_->Write("hc.txt", "345\r\n");
  PrepareGame();
  EXPECT_EQ(gCurrentFont, 3);
  EXPECT_EQ(GameState, kStateLogo);
  EXPECT_EQ(Level, 0);
  EXPECT_EQ(Highscore, 345);
  for (BasicArray<double>* array : {&AsteroidX, &AsteroidY, &AsteroidSpeedX, &AsteroidSpeedY})
    EXPECT_EQ(array->DimSize(0), 10);
}

TEST_F(GameStartTest, LoadsEverySpriteAndFontIntoItsSlot) {
  PrepareGame();
  for (double asteroid = 0; asteroid <= 9; ++asteroid) {
    EXPECT_EQ(SpriteSize(asteroid).width, 36) << asteroid;
    EXPECT_EQ(SpriteSize(asteroid).height, 36) << asteroid;
  }
  EXPECT_EQ(SpriteSize(10).width, 25);  // the craft keeps within 295 x 220
  EXPECT_EQ(SpriteSize(10).height, 20);
  for (double picture : {11, 12, 13, 14}) {
    EXPECT_EQ(SpriteSize(picture).width, 320) << picture;
    EXPECT_EQ(SpriteSize(picture).height, 240) << picture;
  }
  // The lettering's sizes fit the places the screens give it.
  EXPECT_EQ(FontSize(1).width, 8);
  EXPECT_EQ(FontSize(1).height, 10);
  EXPECT_EQ(FontSize(2).width, 40);
  EXPECT_EQ(FontSize(2).height, 36);
  EXPECT_EQ(FontSize(3).width, 11);
  EXPECT_EQ(FontSize(3).height, 16);
  EXPECT_EQ(FontSize(4).width, 12);
  EXPECT_EQ(FontSize(4).height, 12);
}

TEST_F(GameStartTest, AsteroidAndCraftTouchOnlyWhereTheirPicturesDo) {
  PrepareGame();
  // The sprites' key colour is see-through: corners of the boxes may overlap freely.
  EXPECT_EQ(CmdSpriteCollision(10, 0, 0, 0, 22, 16), 0);
  EXPECT_EQ(CmdSpriteCollision(10, 0, 0, 0, 0, 0), 1);
}

// Each loading command names the file it could not find, so the messages of a start without
// data files show the order in which the resources are loaded; the game runs on regardless,
// with empty slots and built-in lettering.
TEST_F(GameStartTest, LoadsTheResourcesInTheirOrderAndRunsOnWithoutThem) {
  for (const std::string& file : GameDataFiles()) {
    if (file != "hc.txt") std::filesystem::remove(directory_->path() / file);
  }
  testing::internal::CaptureStdout();
  PrepareGame();
  const std::string messages = testing::internal::GetCapturedStdout();

  std::vector<std::string> order(10, "asteroid.bmp");
  order.insert(order.end(), {"raumer.bmp", "space.bmp", "gameover.bmp", "logo.bmp",
                             "logo.bmp", "font.bmp", "font2.bmp", "fontbig.bmp",
                             "fontscroller.bmp", "explosion.wav", "keyclick.wav",
                             "fanfare.wav"});
  size_t position = 0;
  for (const std::string& file : order) {
    const size_t found = messages.find(" " + file, position);
    ASSERT_NE(found, std::string::npos) << file << " after offset " << position << " of\n"
                                        << messages;
    position = found + 1;
  }
  // The loads of one kind follow each other: no name turns up again after a later one.
  EXPECT_EQ(messages.find(" asteroid.bmp", messages.find(" raumer.bmp")), std::string::npos);
  EXPECT_EQ(messages.find(" font.bmp", messages.find(" font2.bmp")), std::string::npos);
  EXPECT_EQ(messages.find(" font2.bmp", messages.find(" fontbig.bmp")), std::string::npos);
  EXPECT_EQ(messages.find(" fontbig.bmp", messages.find(" fontscroller.bmp")),
            std::string::npos);
  EXPECT_EQ(messages.find(" explosion.wav", messages.find(" keyclick.wav")), std::string::npos);

  EXPECT_EQ(GameState, kStateLogo);
  EXPECT_EQ(gCurrentFont, 3);
  EXPECT_EQ(SpriteSize(10).width, 0);
  EXPECT_GT(FontSize(3).width, 0);
  EXPECT_EQ(CmdPlaySound(0, 1, 1), -1);
}

}  // namespace
