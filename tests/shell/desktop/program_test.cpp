// Whole runs of the desktop test program and of the game under Wine: start-up, frames, the
// ways a program ends and what it leaves in the error log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/picture_file.h"
#include "devices/rgba_image.h"
#include "tests/shell/desktop/private_temp_directory.h"
#include "tests/shell/desktop/started_program.h"

using testing::ElementsAre;

namespace {

constexpr DWORD kStartMs = 60000;
constexpr DWORD kEndMs = 30000;

const std::string kTestProgram = WindowsPathOf(DESKTOP_TEST_PROGRAM);
const std::string kGame = WindowsPathOf(GAME_PROGRAM);

std::vector<std::string> LogLines(const PrivateTempDirectory& temp) {
  std::vector<std::string> lines;
  const std::string log = temp.ErrorLog();
  for (size_t start = 0; start < log.size();) {
    const size_t end = log.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(log.substr(start) + " (no line end)");
      break;
    }
    lines.push_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> LinesBeginningWith(const std::vector<std::string>& lines,
                                            const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

class DesktopProgramTest : public testing::Test {
 protected:
  PrivateTempDirectory temp_;
};

TEST_F(DesktopProgramTest, ShowsEachFrameAtTheFrameRate) {
  constexpr int kFrames = 30;
  StartedProgram program(kTestProgram, "frames " + std::to_string(kFrames), "");
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  const std::vector<std::string> lines = program.Lines();
  const std::vector<std::string> frames = LinesBeginningWith(lines, "[frame] ");
  ASSERT_EQ(frames.size(), size_t(kFrames));
  for (int i = 0; i < kFrames; ++i) {
    // "<index> <colour> <the frame read back before it is shown> <what the window shows>"
    char colour[8] = {};
    char drawn[8] = {};
    char shown[8] = {};
    int index = -1;
    ASSERT_EQ(std::sscanf(frames[i].c_str(), "%d %7s %7s %7s", &index, colour, drawn, shown), 4);
    EXPECT_EQ(index, i);
    EXPECT_STREQ(drawn, colour) << frames[i];
    EXPECT_STREQ(shown, colour) << frames[i];
  }
  const std::vector<std::string> totals = LinesBeginningWith(lines, "[frames] ");
  ASSERT_EQ(totals.size(), 1u);
  int count = 0;
  double elapsed = 0;
  double period = 0;
  ASSERT_EQ(std::sscanf(totals[0].c_str(), "%d in %lf ms, period %lf", &count, &elapsed, &period),
            3);
  EXPECT_NEAR(period, 1000.0 / 60, 1e-6);
  // Each frame waits for its deadline, one period after the one before: the frames cannot come
  // faster than the rate.
  EXPECT_GE(elapsed, (kFrames - 1) * period);
  EXPECT_FALSE(temp_.HasErrorLog()) << temp_.ErrorLog();
}

// The run hooks of whole-program tests: a virtual clock that steps exactly one frame period a
// presented frame, and frames saved as the GL reads them back before they are shown. The
// program's own frames come after the start-up's two (the first frame and "Loading...").
TEST_F(DesktopProgramTest, RunHooksGiveAVirtualClockAndSaveTheFramesAskedFor) {
  constexpr int kFrames = 10;
  constexpr int kStartUpFrames = 2;
  constexpr int kDumpedFrame = 3;  // of the program's own
  const std::string folder = temp_.WindowsPath();
  SetEnvironmentVariableA("SKARNFELD_DESKTOP_CLOCK", "5000.5");
  SetEnvironmentVariableA("SKARNFELD_DESKTOP_DUMP_FRAMES",
                          std::to_string(kStartUpFrames + kDumpedFrame).c_str());
  SetEnvironmentVariableA("SKARNFELD_DESKTOP_DUMP_DIR", folder.c_str());
  StartedProgram program(kTestProgram, "frames " + std::to_string(kFrames), "");
  for (const char* name : {"SKARNFELD_DESKTOP_CLOCK", "SKARNFELD_DESKTOP_DUMP_FRAMES",
                           "SKARNFELD_DESKTOP_DUMP_DIR"}) {
    SetEnvironmentVariableA(name, nullptr);
  }
  ASSERT_TRUE(program.Started());
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  const std::vector<std::string> lines = program.Lines();
  const std::vector<std::string> totals = LinesBeginningWith(lines, "[frames] ");
  ASSERT_EQ(totals.size(), 1u);
  double elapsed = 0;
  ASSERT_EQ(std::sscanf(totals[0].c_str(), "%*d in %lf ms", &elapsed), 1);
  // 1000 / 60 ms in whole microseconds, ten times.
  EXPECT_NEAR(elapsed, kFrames * 16.667, 0.05);

  const std::vector<std::string> frames = LinesBeginningWith(lines, "[frame] ");
  ASSERT_EQ(frames.size(), size_t(kFrames));
  unsigned colour = 0;
  ASSERT_EQ(std::sscanf(frames[kDumpedFrame].c_str(), "%*d %x", &colour), 1);
  RGBAImage dump;
  char name[32];
  std::snprintf(name, sizeof name, "\\frame_%06d.bmp", kStartUpFrames + kDumpedFrame);
  ASSERT_EQ(LoadPictureFile(dump, (folder + name).c_str(), -1), 1);
  ASSERT_EQ(dump.width, 320);
  ASSERT_EQ(dump.height, 240);
  for (int y = 0; y < dump.height; y += 7) {
    for (int x = 0; x < dump.width; x += 7) {
      const uint8_t* p = dump.Pixel(x, y);
      ASSERT_EQ(unsigned(p[0] | p[1] << 8 | p[2] << 16), colour) << x << ", " << y;
    }
  }
  // Only the frame asked for.
  size_t dumps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    dumps += entry.path().extension() == ".bmp" ? 1 : 0;
  }
  EXPECT_EQ(dumps, 1u);
}

TEST_F(DesktopProgramTest, StartsInItsOrder) {
  StartedProgram program(kTestProgram, "trace", "");
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  const std::vector<std::string> lines = program.Lines();
  const auto initOk = std::find(lines.begin(), lines.end(), "Init OK");
  ASSERT_NE(initOk, lines.end());
  ASSERT_NE(initOk + 1, lines.end());
  EXPECT_EQ(*(initOk + 1), "[main routine]");
  std::vector<std::string> calls =
      LinesBeginningWith(std::vector<std::string>(lines.begin(), initOk), "[trace] ");
  // The first of each kind, in the order start-up made them.
  const std::vector<std::string> expected = {
      "DeleteErrorLog",
      "OpenGLRainbows::OpenGLRainbows",
      "OpenGLRainbows::OpenScreen 320 240 0 60 0",
      "ShowCaption Desktop test",
      "InputDevice::InputDevice",
      "SoundDevice::SoundDevice",
      "NetSession::Create",
      "Rainbows3D::Rainbows3D",
      "OpenGLRainbows::SetWindowed",
      "InputDevice::Open 0",
      "SoundDevice::Open",
      "SetPackArchivePaths",
      "OpenGLRainbows::FreeScreen 0",
      "OpenGLRainbows::PresentFrame",
      "OpenGLRainbows::LoadBuiltinFont 0",
      "timeBeginPeriod 1",
  };
  std::vector<std::string> firsts;
  for (const std::string& call : calls) {
    for (const std::string& kind : expected) {
      const bool isKind = call.rfind(kind, 0) == 0;
      if (isKind && std::find(firsts.begin(), firsts.end(), kind) == firsts.end()) {
        firsts.push_back(kind);
      }
    }
  }
  EXPECT_EQ(firsts, expected);
}

TEST_F(DesktopProgramTest, WithDebugANormalEndLeavesTheFiveLineReport) {
  StartedProgram program(kTestProgram, "plain debug", "");
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  EXPECT_THAT(LogLines(temp_), ElementsAre("-End On Line", "0", "-1", "0", "0"));
}

TEST_F(DesktopProgramTest, WithoutDebugANormalEndLeavesNoLogAndStartUpRemovesTheOldOne) {
  temp_.Write("ErrorLog.txt", "a line of an earlier run\r\n");
  StartedProgram program(kTestProgram, "plain", "");
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  EXPECT_FALSE(temp_.HasErrorLog()) << temp_.ErrorLog();
}

// The old log goes before the screen opens, so what the opening writes stays for the user.
TEST_F(DesktopProgramTest, StartUpKeepsTheLineTheScreensOpeningWrites) {
  temp_.Write("ErrorLog.txt", "a line of an earlier run\r\n");
  StartedProgram program(kTestProgram, "log-at-open", "");
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  EXPECT_THAT(LogLines(temp_), ElementsAre("OpenGL Software Emulation"));
}

// The program leaves through the C runtime's exit, whose handlers close the file channels: a
// file the program left open is complete on the disk.
TEST_F(DesktopProgramTest, TheEndSavesAFileTheProgramLeftOpen) {
  const std::string file = temp_.WindowsPath() + "\\unclosed.txt";
  StartedProgram program(kTestProgram, "unclosed " + file, "");
  ASSERT_EQ(program.WaitForExit(kStartMs), 0);
  EXPECT_EQ(ScratchDirectory::Read(file), "kept\r\n");
}

TEST_F(DesktopProgramTest, ClosingTheWindowEndsTheProgram) {
  StartedProgram program(kTestProgram, "run", "");
  const HWND window = program.WaitUntilRunningInFront(kStartMs);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(kEndMs), 0);
}

TEST_F(DesktopProgramTest, AltF4EndsTheProgram) {
  StartedProgram program(kTestProgram, "run", "");
  ASSERT_NE(program.WaitUntilRunningInFront(kStartMs), nullptr);
  const HeldAltF4 keys;
  EXPECT_EQ(program.WaitForExit(kEndMs), 0);
}

// The program holds the keys itself before a frame step, at source line 7: the report's
// error line (line - 1 = 6) shows that the frame step ended it, not the window's close.
TEST_F(DesktopProgramTest, AltF4EndsTheProgramAtTheFrameStep) {
  StartedProgram program(kTestProgram, "alt-f4 debug", "");
  const int exitCode = program.WaitForExit(kStartMs);
  const HeldAltF4 released;  // the keys the program pressed go up again
  EXPECT_EQ(exitCode, 0);
  EXPECT_THAT(LogLines(temp_), ElementsAre("-End On Line", "0", "6", "7", "0"));
}

TEST_F(DesktopProgramTest, AScreenThatCannotOpenEndsTheProgramWithALogLine) {
  temp_.Write("ErrorLog.txt", "a line of an earlier run\r\n");
  StartedProgram program(kTestProgram, "no-screen", "");
  EXPECT_EQ(program.WaitForExit(kStartMs), 0);
  EXPECT_THAT(LogLines(temp_), ElementsAre("Start-up: the screen window could not be opened"));
  const std::vector<std::string> lines = program.Lines();
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "[main routine]"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Init OK"), lines.end());
}

// The game in a folder of its own with its highscore file, which it needs to run.
class GameProgramTest : public DesktopProgramTest {
 protected:
  void SetUp() override {
    folder_ = temp_.WindowsPath() + "\\game";
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(kGame, folder_ + "\\skarnfeld-win32.exe");
    temp_.Write("game/hc.txt", "0\r\n");
  }

  // The game started, its window in front with the game's caption, and still running frames.
  HWND StartGame(StartedProgram& game) {
    const HWND window = game.WaitUntilRunningInFront(kStartMs);
    if (window == nullptr) return nullptr;
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Skarnfeld");
    // It keeps answering its window's messages, which its frame steps pump.
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    EXPECT_EQ(game.WaitForExit(500), -1) << "the game ended by itself";
    return window;
  }

  std::string folder_;
};

TEST_F(GameProgramTest, StartsAndEndsThroughWmClose) {
  StartedProgram game(folder_ + "\\skarnfeld-win32.exe", "", folder_);
  const HWND window = StartGame(game);
  ASSERT_NE(window, nullptr);
  PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(game.WaitForExit(kEndMs), 0);
  EXPECT_FALSE(temp_.HasErrorLog()) << temp_.ErrorLog();
}

TEST_F(GameProgramTest, StartsAndEndsThroughAltF4) {
  StartedProgram game(folder_ + "\\skarnfeld-win32.exe", "", folder_);
  ASSERT_NE(StartGame(game), nullptr);
  const HeldAltF4 keys;
  EXPECT_EQ(game.WaitForExit(kEndMs), 0);
}

}  // namespace
