// The logo and the title screen, frame by frame.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstring>

#include "game/game_globals.h"
#include "game/game_main.h"
#include "game/logo_title.h"
#include "game_fixture.h"
#include "runtime/show_frame.h"
#include "support/scratch_directory.h"

using testing::ElementsAre;

namespace {

class LogoTitleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadGameResources();
    ClearCalls();
  }

  // One title frame as the title loop runs it.
  static void RunTitleFrame() {
    DrawTitleTexts();
    SpinTitleAsteroids();
    ScrollCredits();
    ReadTitleKeys();
    SetTitleMusicVolume();
    CmdShowFrame();
  }
};

// Two cross-fades of 91 frames each, and 100 + 200 + 100 frames held.
TEST_F(LogoTitleTest, LogoScreenLastsTheFadesAndFourHundredFramesThenOpensTheTitle) {
  const int first = FramesPresented();
  GameState = kStateLogo;
  ShowLogoScreen();
  EXPECT_EQ(FramesPresented() - first, 91 + 100 + 200 + 91 + 100);
  EXPECT_EQ(GameState, kStateTitle);
}

TEST_F(LogoTitleTest, TitleFrameDrawsEachTextWithItsFontAtItsPlace) {
  Highscore = 400;
  ScrollX = 321;
  ScrollDelay = 1;
  RunTitleFrame();
  // The trace cuts long texts short: the credits line is known by its start.
  EXPECT_THAT(PrintedTexts(),
              ElementsAre("2 SKARN 65 1", "2 FELD 65 40", "1 Avoid being hit in the 9 95",
                          "1 skarnfeld and survive 9 105", "1 as long as you can ...! 9 115",
                          "1 Highscore : 400 60 200", "4 Start Game = Start Button 10 150",
                          "4 Menue = Select Button 35 162", "4 Quit Game = Right Shift 20 174",
                          testing::StartsWith("3 SKARNFELD V1.0   ***   Code, ")));
  EXPECT_EQ(ScrollX, 321);
}

TEST_F(LogoTitleTest, CreditsLineIsOneLineOf245Characters) {
  EXPECT_EQ(std::strlen(kCreditsLine), 245u);
  EXPECT_EQ(std::string(kCreditsLine).find('\n'), std::string::npos);
}

// The line stands still in the first frame, then moves a pixel a frame until it is past
// x -2700, where it starts over at 321.
TEST_F(LogoTitleTest, CreditsScrollOnePixelAFrameAndStartOver) {
  ScrollX = 321;
  ScrollTick = 0;
  ScrollDelay = 1;
  std::vector<double> printedAt;
  for (int frame = 0; frame < 3 + 3021; ++frame) {
    ScrollCredits();
    printedAt.push_back(ScrollX);
  }
  EXPECT_EQ(printedAt[0], 321);
  EXPECT_EQ(printedAt[1], 320);
  EXPECT_EQ(printedAt[2], 319);
  EXPECT_EQ(printedAt[3021], -2700);  // after 3021 moving frames
  EXPECT_EQ(printedAt[3022], 321);
  EXPECT_EQ(printedAt[3023], 320);
}

TEST_F(LogoTitleTest, AsteroidsTurnOneDegreeAFrameAndWrapAtAFullTurn) {
  TitleAngle = -358;
  SpinTitleAsteroids();
  EXPECT_EQ(TitleAngle, -359);
  SpinTitleAsteroids();
  EXPECT_EQ(TitleAngle, 0);
}

TEST_F(LogoTitleTest, MusicStartsAtVolumeStepFiveThatIsPointFour) {
  RunTitleFrame();
  EXPECT_EQ(MusicLevel, 5);
  EXPECT_EQ(MusicVolume, 0.4);
}

// Page Up answers one volume button: one step down per frame while it is held.
TEST_F(LogoTitleTest, HeldVolumeDownStepsToZeroAndStaysThere) {
  HoldButtons(kVolumeButton17);
  std::vector<double> levels, volumes;
  for (int frame = 0; frame < 7; ++frame) {
    RunTitleFrame();
    levels.push_back(MusicLevel);
    volumes.push_back(MusicVolume);
  }
  EXPECT_THAT(levels, ElementsAre(4, 3, 2, 1, 0, 0, 0));
  EXPECT_THAT(volumes, ElementsAre(0.3, 0.2, 0.1, 0, 0, 0, 0));
}

TEST_F(LogoTitleTest, HeldVolumeUpAtTheTopStaysAtFullVolume) {
  MusicLevel = 10;
  HoldButtons(kVolumeButton16);
  RunTitleFrame();
  EXPECT_EQ(MusicLevel, 11);
  EXPECT_EQ(MusicVolume, 1);
  RunTitleFrame();
  EXPECT_EQ(MusicLevel, 11);
  EXPECT_EQ(MusicVolume, 1);
}

TEST_F(LogoTitleTest, StartAndRTogetherQuit) {
  GameState = kStateTitle;
  HoldButtons(kButtonStart | kButtonR);
  ReadTitleKeys();
  EXPECT_EQ(GameState, kStateQuit);
}

// A game that beat the highscore is stored when the title opens, and shown there.
TEST_F(LogoTitleTest, BetterScoreIsSavedWhenTheTitleOpens) {
  Points = 500;
  Highscore = 400;
  GameState = kStateTitle;
  HoldButtons(kButtonR);
  const int first = FramesPresented();
  RunTitleScreen();
  EXPECT_EQ(FramesPresented() - first, 1);
  EXPECT_EQ(GameState, kStateQuit);
  EXPECT_EQ(ScratchDirectory::Read(directory_->File("hc.txt")), "500\r\n");
  const std::vector<std::string> texts = PrintedTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1 Highscore : 500 60 200"), texts.end());
}

TEST_F(LogoTitleTest, ScoreBelowTheHighscoreLeavesTheFileAlone) {
  directory_->Write("hc.txt", "400\r\n");
  Points = 300;
  Highscore = 400;
  GameState = kStateTitle;
  HoldButtons(kButtonR);
  RunTitleScreen();
  EXPECT_EQ(ScratchDirectory::Read(directory_->File("hc.txt")), "400\r\n");
}

// Start leaves the title for a new game: score 0, level 0, and the round start's frames.
TEST_F(LogoTitleTest, StartBeginsAGameWithARoundStart) {
  Points = 77;
  Level = 4;
  GameState = kStateTitle;
  HoldButtons(kButtonStart);
  const int first = FramesPresented();
  RunTitleScreen();
  EXPECT_EQ(FramesPresented() - first, 1 + 200);
  EXPECT_EQ(GameState, kStatePlaying);
  EXPECT_EQ(Points, 0);
  EXPECT_EQ(Level, 0);
  EXPECT_EQ(Highscore, 77);  // the finished game's score became the best on the way in
}

}  // namespace
