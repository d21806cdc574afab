// The whole game on the desktop, played through its window with keys as a player presses
// them: the logo, the title, a round that ends in a collision, the game over, a new highscore
// in "hc.txt", and the end through END.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/shell/desktop/game_folder.h"
#include "tests/shell/desktop/private_temp_directory.h"
#include "tests/shell/desktop/started_program.h"

namespace {

constexpr DWORD kStartMs = 60000;
// The logo, a round and the game over take well under a minute at 60 frames per second.
constexpr DWORD kPlayMs = 180000;
constexpr int kQuitAttempts = 30;  // a second each
constexpr int kEnterScanCode = 28;       // starts a game on the title screen
constexpr int kRightShiftScanCode = 54;  // quits on the title screen and in play
constexpr const char* kOldHighscore = "5";
constexpr ULONGLONG kFramesBeforeAGameOver = 600;

std::string ReadFirstLine(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  std::getline(file, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

class WholeGameTest : public testing::Test {
 protected:
  void SetUp() override {
#ifndef GAME_DATA_DIRECTORY
    GTEST_SKIP() << "the game's data files are made by the handheld build: configure with "
                    "-DSKARNFELD_DESKTOP_GAME_DATA_DIR=<its game folder>";
#else
    folder_ = temp_.WindowsPath() + "\\game";
    MakeGameFolder(folder_, GAME_DATA_DIRECTORY, GAME_PROGRAM);
    temp_.Write("game/hc.txt", std::string(kOldHighscore) + "\r\n");
#endif
  }

  std::string Highscore() const { return ReadFirstLine(folder_ + "\\hc.txt"); }

  PrivateTempDirectory temp_;
  std::string folder_;
};

TEST_F(WholeGameTest, FromTheLogoThroughARoundAndTheGameOverToANewHighscoreAndTheEnd) {
  const ULONGLONG start = GetTickCount64();
  StartedProgram game(folder_ + "\\skarnfeld-win32.exe", "", folder_);
  ASSERT_NE(game.WaitUntilRunningInFront(kStartMs), nullptr);
  // Enter is ignored on the logo and in play; on the title it starts a round. The round runs
  // hands-off until an asteroid finds the craft; the game over brings the title back, which
  // stores the round's points as the new highscore.
  DWORD waited = 0;
  while (Highscore() == kOldHighscore && waited < kPlayMs) {
    ASSERT_EQ(game.WaitForExit(0), -1) << "the game ended before its game over";
    PressKey(kEnterScanCode, 100);
    Sleep(900);
    waited += 1000;
  }
  const std::string highscore = Highscore();
  ASSERT_NE(highscore, kOldHighscore) << "no game over within " << kPlayMs << " ms";
  // The logo's 400 frames and the round's 200 "GET READY" frames come before any game over:
  // at 60 frames a second, no sooner than 10 s after the start.
  EXPECT_GE(GetTickCount64() - start, kFramesBeforeAGameOver * 1000 / 60);
  EXPECT_GT(std::stod(highscore), std::stod(kOldHighscore));
  // Right Shift quits, on the title or in a round that a late Enter may have started.
  int exitCode = -1;
  for (int attempt = 0; attempt < kQuitAttempts && exitCode == -1; ++attempt) {
    PressKey(kRightShiftScanCode, 200);
    exitCode = game.WaitForExit(800);
  }
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Highscore(), highscore);
  EXPECT_FALSE(temp_.HasErrorLog()) << temp_.ErrorLog();
}

}  // namespace
