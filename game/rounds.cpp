/*
 * Sets up rounds and runs each frame of play. StartRound gives all ten asteroids random places and
 * steps, centres the craft and refills the shield and level counter. RunPlayPass then moves, draws
 * and tests the asteroids, reads the keys and counts the frame down. When Counter runs out it
 * raises the level and starts the next round. Every routine works on the globals, with Step as its
 * loop index.
 */
#include "game/rounds.h"

#include "devices/commands/draw_commands.h"
#include "devices/commands/input_commands.h"
#include "devices/commands/sound_commands.h"
#include "game/game_globals.h"
#include "game/game_main.h"
#include "runtime/math_commands.h"
#include "runtime/show_frame.h"
#include "runtime/string_operators.h"

namespace {

// PC scan codes of the play keys, and the handheld buttons that answer them.
constexpr double kKeyRightShift = 54;  // R
constexpr double kKeyF1 = 59;          // none
constexpr double kKeyTab = 15;         // Select
constexpr double kKeyRight = 205;      // the stick
constexpr double kKeyLeft = 203;
constexpr double kKeyDown = 208;
constexpr double kKeyUp = 200;

// The craft (25 x 20) stays wholly on the 320 x 240 screen.
constexpr double kCraftMaxX = 295;
// 320 - 25 = 295 and 240 - 20 = 220 are the largest corners at which the craft's far edge is still
// on screen.
constexpr double kCraftMaxY = 220;

// Asteroids turn round once they are this far outside the screen.
constexpr double kTurnRight = 370;
// An asteroid may leave the screen by up to 50 pixels before its step flips; for example, x 368
// with step 3 moves to 371, flips to -3 and comes back to 368.
constexpr double kTurnLeft = -70;
constexpr double kTurnBottom = 290;
constexpr double kTurnTop = -70;

// At the program's 60 frames per second, this is about 3.3 seconds of announcement and of shield,
// and about 33 seconds per level.
constexpr double kRoundStartFrames = 200;
constexpr double kFullShield = 200;
constexpr double kFramesPerLevel = 2000;

}  // namespace

double ChooseAsteroidStepX() {
  // Level 5 takes the easy and the hard number and keeps the second.
  if (Level <= 5) Element(AsteroidSpeedX, RoundIndex) = CmdRandom(3);
  if (Level >= 5 && Level <= 9) Element(AsteroidSpeedX, RoundIndex) = CmdRandom(5);
  if (Level > 9) Element(AsteroidSpeedX, RoundIndex) = CmdRandom(8);
  // Any draw below 1 is raised to 1, so each asteroid's x step starts positive.
  if (Element(AsteroidSpeedX, RoundIndex) < 1) Element(AsteroidSpeedX, RoundIndex) = 1;
  return 0;
}

double StartRound() {
  for (RoundIndex = 0; RoundIndex <= 9; RoundIndex = RoundIndex + 1) {
    ChooseAsteroidStepX();
    Element(AsteroidSpeedY, RoundIndex) = CmdRandom(1);
    // Raised to at least 1 like the x step, so every asteroid starts moving down.
    if (Element(AsteroidSpeedY, RoundIndex) < 1) Element(AsteroidSpeedY, RoundIndex) = 1;
    Element(AsteroidX, RoundIndex) = CmdRandom(300);
    Element(AsteroidY, RoundIndex) = CmdRandom(220);
  }
  PlayerX = 150;
  PlayerY = 110;
  Shield = kFullShield;
  Counter = kFramesPerLevel;
  CmdPlaySound(kFanfareSound, 1, 1);
  // Step counts the announcement frames; the asteroids are neither moved nor drawn during them.
  for (Step = 1; Step <= kRoundStartFrames; Step = Step + 1) {
    CmdDrawSprite(kSpaceSprite, 0, 0);
    CmdSelectFont(kScoreFont);
    DrawScoreLine();
    CmdSelectFont(kBigFont);
    CmdPrintText("GET", 105, 70);
    CmdPrintText("READY", 60, 115);
    CmdShowFrame();
  }
  GameState = kStatePlaying;
  return 0;
}

double DrawScoreLine() {
  CmdPrintText(Concat("Counter= ", Counter), 0, 0);
  CmdPrintText(Concat("Points= ", Points), 170, 0);
  return 0;
}

double MoveAsteroids() {
  // All ten move every frame, though only those in play are drawn; Step is left at 10 afterwards.
  for (Step = 0; Step <= 9; Step = Step + 1) {
    Element(AsteroidX, Step) = Element(AsteroidX, Step) + Element(AsteroidSpeedX, Step);
    Element(AsteroidY, Step) = Element(AsteroidY, Step) + Element(AsteroidSpeedY, Step);
    if (Element(AsteroidX, Step) > kTurnRight)
      Element(AsteroidSpeedX, Step) = -Element(AsteroidSpeedX, Step);
    if (Element(AsteroidX, Step) < kTurnLeft)
      Element(AsteroidSpeedX, Step) = -Element(AsteroidSpeedX, Step);
    if (Element(AsteroidY, Step) > kTurnBottom)
      Element(AsteroidSpeedY, Step) = -Element(AsteroidSpeedY, Step);
    if (Element(AsteroidY, Step) < kTurnTop)
      Element(AsteroidSpeedY, Step) = -Element(AsteroidSpeedY, Step);
  }
  return 0;
}

// Asteroids 0 to Level are in play: one more each level, all ten from level 9 on.
double DrawAndTestAsteroids() {
  // The Step <= 9 test keeps the index inside the ten-element arrays once Level passes 9.
  for (Step = 0; Step <= Level && Step <= 9; Step = Step + 1)
    CmdDrawSprite(Step, Element(AsteroidX, Step), Element(AsteroidY, Step));
  for (Step = 0; Step <= Level && Step <= 9; Step = Step + 1) {
    // A touch only sets the hit state, and nothing here clears it. While the shield lasts, the
    // state stays set, and the game-over sequence runs on the first pass with the shield at 0.
    if (CmdSpriteCollision(kCraftSprite, PlayerX, PlayerY, Step, Element(AsteroidX, Step),
                           Element(AsteroidY, Step)) == 1)
      GameState = kStateHit;
  }
  // Set each frame for the ReadPlayKeys call that follows.
  Speed = 2;
  if (Level > 9) Speed = 3;
  return 0;
}

double ReadPlayKeys() {
  // The keys are tested in order, so the last state set wins; the stick still moves the craft on a
  // frame that leaves play.
  if (CmdKeyDown(kKeyRightShift) == 1) {
    GameState = kStateQuit;
    CmdPlaySound(kClickSound, 1, 1);
  }
  if (CmdKeyDown(kKeyF1) == 1) {
    GameState = kStateTitle;
    CmdPlaySound(kClickSound, 1, 1);
  }
  if (CmdKeyDown(kKeyTab) == 1) {
    GameState = kStateTitle;
    CmdPlaySound(kClickSound, 1, 1);
  }
  if (CmdKeyDown(kKeyRight) == 1) PlayerX = PlayerX + Speed;
  if (CmdKeyDown(kKeyLeft) == 1) PlayerX = PlayerX - Speed;
  if (CmdKeyDown(kKeyDown) == 1) PlayerY = PlayerY + Speed;
  if (CmdKeyDown(kKeyUp) == 1) PlayerY = PlayerY - Speed;
  return 0;
}

// Runs after the keys, so a step past an edge ends on it; for example, x 294 + 2 = 296 becomes
// 295.
double KeepCraftOnScreen() {
  if (PlayerX > kCraftMaxX) PlayerX = kCraftMaxX;
  if (PlayerX < 0) PlayerX = 0;
  if (PlayerY > kCraftMaxY) PlayerY = kCraftMaxY;
  if (PlayerY < 0) PlayerY = 0;
  return 0;
}

double RunPlayPass() {
  // The space picture at 0,0 covers the previous frame before anything else is drawn.
  CmdDrawSprite(kSpaceSprite, 0, 0);
  MoveAsteroids();
  DrawAndTestAsteroids();
  CmdDrawSprite(kCraftSprite, PlayerX, PlayerY);
  // After the game-over sequence returns in the title state, the rest of this pass still runs,
  // adding one more point before the title compares the score.
  if (GameState == kStateHit && Shield < 1) RunGameOverSequence();
  ReadPlayKeys();
  KeepCraftOnScreen();
  CmdSelectFont(kScoreFont);
  DrawScoreLine();
  // After 2000 passes the level rises and StartRound's 200 frames run inside this pass; its
  // playing state replaces any title or quit state the keys set this frame.
  Counter = Counter - 1;
  if (Counter < 1) {
    Level = Level + 1;
    StartRound();
  }
  Points = Points + 1;
  // The shield drops by one per frame, so the text shows for the 200 play frames after each
  // round's announcement.
  if (Shield > 0) Shield = Shield - 1;
  CmdSelectFont(kBigFont);
  if (Shield >= 1) {
    CmdPrintText("SHIELD", 40, 55);
    CmdPrintText("ENABLED", 20, 140);
  }
  if (Shield < 1) Shield = 0;
  CmdShowFrame();
  return 0;
}
