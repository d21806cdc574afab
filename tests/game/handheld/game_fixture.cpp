/*
 * Sets up each game test by resetting the simulated handheld onto a virtual clock, copying the
 * data files into a fresh scratch directory and then bringing up the engine devices. After that it
 * clears timing, font, random numbers and game variables so tests start alike. Helpers script held
 * buttons, count presented frames and pick text calls from the trace.
 */
#include "game_fixture.h"

#include <filesystem>

#include "devices/commands/draw_commands.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "game/game_globals.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "runtime/frame_times.h"
#include "runtime/isaac.h"

namespace {
// 2020-01-01 in microseconds since the Unix epoch.
constexpr int64_t kClockStart = int64_t{1577836800} * 1000000;
// Prefix of traced text calls; PrintedTexts strips it, so "OpenGLRainbows::PrintText 2 GET 105 70"
// yields "2 GET 105 70".
const std::string kPrintTextCall = "OpenGLRainbows::PrintText ";
}  // namespace

const std::vector<std::string>& GameDataFiles() {
  static const std::vector<std::string> files = {
      "asteroid.bmp", "raumer.bmp",    "space.bmp",    "gameover.bmp",  "logo.bmp",
      "blank.bmp",    "smalfont.bmp",  "font.bmp",     "font2.bmp",     "fontbig.bmp",
      "fontscroller.bmp", "explosion.wav", "keyclick.wav", "fanfare.wav", "music.mp3",
      "hc.txt"};
  return files;
}

void CopyGameData(const ScratchDirectory& directory) {
  for (const std::string& file : GameDataFiles()) {
    // The highscore file is written fresh below instead of copied.
    if (file == "hc.txt") continue;
    std::filesystem::copy_file(std::string(GAME_DATA_DIR) + "/" + file, directory.path() / file);
  }
  directory.Write("hc.txt", "0\r\n");
}

void GameTest::SetUp() {
  gp2x::sim::Reset();
  gp2x::sim::UseVirtualClock(kClockStart, 60.0);
  directory_ = std::make_unique<ScratchDirectory>(true);
  CopyGameData(*directory_);
  EngineDevicesFixture::SetUp();
  // Reads the clock through gRainbows, so it must follow the devices' set-up.
  SetAllFrameTimes(gRainbows->ReadClock());
  gCurrentFont = 0;
  // A fresh generator state before seeding makes seed 12345 give the same numbers in every test.
  gIsaacState = IsaacState{};
  IsaacSeed(12345);
  ResetGameVariables();
}

void GameTest::TearDown() {
  // Undoes SetUp in reverse order.
  EngineDevicesFixture::TearDown();
  directory_.reset();
  gp2x::sim::Reset();
}

void GameTest::HoldButtons(uint32_t word) {
  // One script entry from the current frame on keeps the word held for every later frame.
  gp2x::sim::SetButtonScript({{gp2x::sim::FramesPresented(), word}});
}

int GameTest::FramesPresented() { return gp2x::sim::FramesPresented(); }

std::vector<std::string> GameTest::PrintedTexts() {
  std::vector<std::string> texts;
  for (const std::string& call : Calls()) {
    if (call.compare(0, kPrintTextCall.size(), kPrintTextCall) == 0)
      texts.push_back(call.substr(kPrintTextCall.size()));
  }
  return texts;
}

void GameTest::ResetGameVariables() {
  GameState = 0;
  Points = 0;
  Highscore = 0;
  Counter = 0;
  Level = 0;
  Speed = 0;
  PlayerX = 270;
  PlayerY = 200;
  Shield = 200;
  MusicLevel = 5;
  MusicVolume = 0;
  Step = 0;
  RoundIndex = 0;
  StepTick = 0;
  ZoomTick = 0;
  Zoom = 0;
  TitleAngle = 0;
  ScrollX = 0;
  ScrollTick = 0;
  ScrollDelay = 0;
  for (BasicArray<double>* array : {&AsteroidX, &AsteroidY, &AsteroidSpeedX, &AsteroidSpeedY})
    array->Dim(kAsteroidCount);
}
