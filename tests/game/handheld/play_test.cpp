// Rounds, play passes and the game-over sequence.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>

#include "devices/commands/draw_commands.h"
#include "game/game_globals.h"
#include "game/game_main.h"
#include "game/rounds.h"
#include "game_fixture.h"
#include "runtime/isaac.h"
#include "runtime/math_commands.h"

using testing::ElementsAre;

namespace {

// Far outside the screen, where nothing can touch the craft.
constexpr double kOutOfReach = -60;

class PlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadGameResources();
    // A round in progress: the craft in the middle, every asteroid parked out of reach.
    PlayerX = 150;
    PlayerY = 110;
    Counter = 2000;
    for (double i = 0; i < kAsteroidCount; ++i) ParkAsteroid(i, kOutOfReach, kOutOfReach);
    ClearCalls();
  }

  static void ParkAsteroid(double i, double x, double y) {
    Element(AsteroidX, i) = x;
    Element(AsteroidY, i) = y;
    Element(AsteroidSpeedX, i) = 0;
    Element(AsteroidSpeedY, i) = 0;
  }
};

TEST_F(PlayTest, RoundStartPlacesTheCraftAndShowsGetReadyFor200Frames) {
  const int first = FramesPresented();
  StartRound();
  EXPECT_EQ(FramesPresented() - first, 200);
  EXPECT_EQ(GameState, kStatePlaying);
  EXPECT_EQ(PlayerX, 150);
  EXPECT_EQ(PlayerY, 110);
  EXPECT_EQ(Shield, 200);
  EXPECT_EQ(Counter, 2000);
  EXPECT_EQ(Points, 0);  // no score while the round is announced
  const std::vector<std::string> texts = PrintedTexts();
  ASSERT_EQ(texts.size(), 4u * 200);
  EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              ElementsAre("3 Counter= 2000 0 0", "3 Points= 0 170 0", "2 GET 105 70",
                          "2 READY 60 115"));
  for (double i = 0; i < kAsteroidCount; ++i) {
    EXPECT_GE(Element(AsteroidSpeedX, i), 1);
    EXPECT_LE(Element(AsteroidSpeedX, i), 3);
    EXPECT_EQ(Element(AsteroidSpeedY, i), 1);
    EXPECT_LE(Element(AsteroidX, i), 300);
    EXPECT_LE(Element(AsteroidY, i), 220);
  }
}

// The random numbers a round start takes for each asteroid, in order.
// Seeds the random numbers from a fresh generator, so that a seed gives one sequence.
void SeedRandomNumbers(uint32_t seed) {
  gIsaacState = IsaacState{};
  IsaacSeed(seed);
}

std::vector<double> ExpectedRoundNumbers(uint32_t seed, bool twoForTheStepX) {
  SeedRandomNumbers(seed);
  std::vector<double> numbers;
  for (int i = 0; i < 10; ++i) {
    double stepX = CmdRandom(3);
    if (twoForTheStepX) stepX = CmdRandom(5);
    numbers.push_back(stepX < 1 ? 1 : stepX);
    CmdRandom(1);
    numbers.push_back(CmdRandom(300));
    numbers.push_back(CmdRandom(220));
  }
  return numbers;
}

std::vector<double> RoundNumbersAtLevel(double level, uint32_t seed) {
  Level = level;
  SeedRandomNumbers(seed);
  StartRound();
  std::vector<double> numbers;
  for (double i = 0; i < kAsteroidCount; ++i) {
    numbers.push_back(Element(AsteroidSpeedX, i));
    numbers.push_back(Element(AsteroidX, i));
    numbers.push_back(Element(AsteroidY, i));
  }
  return numbers;
}

TEST_F(PlayTest, AtLevelFiveEachAsteroidTakesTwoNumbersForItsStepX) {
  EXPECT_EQ(RoundNumbersAtLevel(5, 99), ExpectedRoundNumbers(99, true));
  EXPECT_EQ(RoundNumbersAtLevel(4, 99), ExpectedRoundNumbers(99, false));
}

// The step chooser works, as compiled code does, on the asteroid that RoundIndex names: it
// takes one random number of the level's range (two at level 5) and keeps at least 1.
TEST_F(PlayTest, StepChooserGivesAsteroidRoundIndexTheStepOfItsLevel) {
  struct Case {
    double level;
    double largestStep;
    int numbersTaken;
  };
  for (const Case& c : {Case{0, 3, 1}, {4, 3, 1}, {5, 5, 2}, {6, 5, 1}, {9, 5, 1},
                        {10, 8, 1}, {30, 8, 1}}) {
    Level = c.level;
    double largest = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SeedRandomNumbers(seed);
      for (int i = 0; i < c.numbersTaken; ++i) CmdRandom(1);
      const double next = CmdRandom(1000000);
      SeedRandomNumbers(seed);
      RoundIndex = 3;
      EXPECT_EQ(ChooseAsteroidStepX(), 0);
      const double step = Element(AsteroidSpeedX, 3);
      EXPECT_GE(step, 1) << c.level;
      EXPECT_LE(step, c.largestStep) << c.level;
      largest = std::max(largest, step);
      EXPECT_EQ(CmdRandom(1000000), next) << c.level;  // the numbers the step took
      for (double other : {2.0, 4.0}) EXPECT_EQ(Element(AsteroidSpeedX, other), 0);
    }
    EXPECT_EQ(largest, c.largestStep) << c.level;
  }
}

// Asteroids 0 to Level are in play, all ten from level 9 on: only those can hit the craft.
TEST_F(PlayTest, EachLevelPlaysOneAsteroidMoreUpToAllTen) {
  for (double level : {0, 1, 4, 8, 9, 10, 15}) {
    for (double i = 0; i < kAsteroidCount; ++i) {
      for (double j = 0; j < kAsteroidCount; ++j) ParkAsteroid(j, kOutOfReach, kOutOfReach);
      ParkAsteroid(i, PlayerX, PlayerY);
      Level = level;
      GameState = kStatePlaying;
      DrawAndTestAsteroids();
      EXPECT_EQ(GameState, i <= level ? kStateHit : kStatePlaying) << level << " " << i;
    }
  }
}

TEST_F(PlayTest, FromLevelTenTheCraftIsFasterAndAllTenAsteroidsPlay) {
  Level = 10;
  ParkAsteroid(9, PlayerX, PlayerY);
  DrawAndTestAsteroids();
  EXPECT_EQ(Speed, 3);
  EXPECT_EQ(GameState, kStateHit);
}

// At level 0 only asteroid 0 is in play: asteroid 1 passes through the craft unseen.
TEST_F(PlayTest, AtLevelZeroOnlyTheFirstAsteroidCanHit) {
  Level = 0;
  ParkAsteroid(1, PlayerX, PlayerY);
  DrawAndTestAsteroids();
  EXPECT_EQ(GameState, kStatePlaying);
  EXPECT_EQ(Speed, 2);
  ParkAsteroid(0, PlayerX, PlayerY);
  DrawAndTestAsteroids();
  EXPECT_EQ(GameState, kStateHit);
}

TEST_F(PlayTest, AsteroidTurnsBackInThePassThatTakesItPastTheBand) {
  ParkAsteroid(0, 368, 100);
  Element(AsteroidSpeedX, 0) = 3;
  MoveAsteroids();
  EXPECT_EQ(Element(AsteroidX, 0), 371);
  EXPECT_EQ(Element(AsteroidSpeedX, 0), -3);
  MoveAsteroids();
  EXPECT_EQ(Element(AsteroidX, 0), 368);
}

struct StickCase {
  uint32_t buttons;
  double startX, startY;
  double endX, endY;
};

void PrintTo(const StickCase& stick, std::ostream* out) {
  *out << "buttons " << stick.buttons << " from " << stick.startX << ", " << stick.startY;
}

class CraftSteering : public PlayTest, public testing::WithParamInterface<StickCase> {};

// A key step past the edge is cut back in the same frame.
TEST_P(CraftSteering, MovesBySpeedAndStaysOnTheScreen) {
  const StickCase& stick = GetParam();
  PlayerX = stick.startX;
  PlayerY = stick.startY;
  Speed = 2;
  HoldButtons(stick.buttons);
  ReadPlayKeys();
  KeepCraftOnScreen();
  EXPECT_EQ(PlayerX, stick.endX);
  EXPECT_EQ(PlayerY, stick.endY);
}

std::string StickCaseName(const testing::TestParamInfo<StickCase>& info) {
  static const char* const kNames[] = {"RightAtTheEdge", "LeftAtTheEdge", "DownAtTheEdge",
                                       "UpAtTheEdge", "UpRightDiagonal", "NoButton"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Stick, CraftSteering,
    testing::Values(StickCase{kStickRight, 294, 100, 295, 100},
                    StickCase{kStickLeft, 1, 100, 0, 100},
                    StickCase{kStickDown, 100, 219, 100, 220},
                    StickCase{kStickUp, 100, 1, 100, 0},
                    StickCase{1u << 7, 100, 100, 102, 98},  // up-right moves on both axes
                    StickCase{0, 100, 100, 100, 100}),
    StickCaseName);

TEST_F(PlayTest, SelectGoesBackToTheTitleAndRQuits) {
  HoldButtons(kButtonSelect);
  ReadPlayKeys();
  EXPECT_EQ(GameState, kStateTitle);
  HoldButtons(kButtonR);
  ReadPlayKeys();
  EXPECT_EQ(GameState, kStateQuit);
}

TEST_F(PlayTest, PassScoresAFrameAndWearsTheShieldDown) {
  Shield = 2;
  RunPlayPass();
  EXPECT_EQ(Points, 1);
  EXPECT_EQ(Counter, 1999);
  EXPECT_EQ(Shield, 1);
  EXPECT_THAT(PrintedTexts(), ElementsAre("3 Counter= 2000 0 0", "3 Points= 0 170 0",
                                          "2 SHIELD 40 55", "2 ENABLED 20 140"));
  ClearCalls();
  RunPlayPass();
  EXPECT_EQ(Shield, 0);
  EXPECT_THAT(PrintedTexts(), ElementsAre("3 Counter= 1999 0 0", "3 Points= 1 170 0"));
  RunPlayPass();
  EXPECT_EQ(Shield, 0);
  EXPECT_EQ(Points, 3);
}

// A hit under the shield waits for the shield to run out; the sequence then runs even though
// nothing touches the craft any more.
TEST_F(PlayTest, HitAtShield150LeadsToTheGameOver150FramesLater) {
  GameState = kStateHit;
  Shield = 150;
  int passes = 0;
  while (GameState == kStateHit) {
    const int before = FramesPresented();
    RunPlayPass();
    ++passes;
    if (GameState != kStateHit) {
      EXPECT_EQ(FramesPresented() - before, 320 + 1);  // the sequence, then the pass's frame
    }
  }
  EXPECT_EQ(passes, 151);
  EXPECT_EQ(GameState, kStateTitle);
  EXPECT_EQ(Points, 151);  // the pass that ran the sequence scored too
}

// 216 frames unscaled, then 104 zooming: -1, 0, 1, ... for six frames each, 16 for the last 2.
TEST_F(PlayTest, GameOverSequenceLasts320FramesAndEndsZoomedSixteenfold) {
  GameState = kStateHit;
  const int first = FramesPresented();
  RunGameOverSequence();
  EXPECT_EQ(FramesPresented() - first, 320);
  EXPECT_EQ(GameState, kStateTitle);
  EXPECT_EQ(Zoom, 16);
  EXPECT_EQ(ZoomTick, 2);
  EXPECT_EQ(Step, 15);
}

TEST_F(PlayTest, LevelCounterRunningOutStartsTheNextLevelAndClearsAHit) {
  GameState = kStateHit;
  Shield = 50;
  Counter = 1;
  const int first = FramesPresented();
  RunPlayPass();
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(GameState, kStatePlaying);
  EXPECT_EQ(Counter, 2000);
  EXPECT_EQ(Shield, 199);  // restored to 200 by the round start, then this pass's frame
  EXPECT_EQ(FramesPresented() - first, 200 + 1);
}

}  // namespace
