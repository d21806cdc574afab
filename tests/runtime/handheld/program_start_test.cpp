/*
 * Runs the game program and a test program as child processes through RunProgram and RunCommand,
 * then compares their printed lines and exit status with expected sequences. The game tests check
 * how the program directory is found: through /proc/, or from the _ environment variable only when
 * it names the program itself. The start-up test checks the order of device creation and the first
 * calls up to the main routine. It also checks that changing into the program directory comes
 * before the pack archive paths are set.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "runtime/handheld/program_run.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

const std::string kGame = GAME_PROGRAM;
const std::string kTestProgram = SPINE_TEST_PROGRAM;

// Builds the exact line the programs print for a chdir call. For example, ChdirLine("/a", 1) gives
// chdir("/a") = 1.
std::string ChdirLine(const std::string& directory, int result) {
  return "chdir(\"" + directory + "\") = " + std::to_string(result);
}

TEST(GameProgram, StartsRunsTheGameAndEndsWithStatusZeroWhenNoMenuProgramExists) {
  const ProgramRun run = RunProgram(kGame, "a b");
  const std::string directory = DirectoryOf(kGame);
  const std::string foundBy = "exepath via /proc/ = " + kGame;
  EXPECT_EQ(run.exitStatus, 0);
  // The end runs once through exit() and once more as the exit handler, which returns.
  EXPECT_THAT(run.lines, ElementsAre(foundBy, ChdirLine(directory, 1), "Init OK",  //
                                     "shutdown", foundBy, ChdirLine(directory, 1),
                                     ChdirLine("/usr/gp2x", 0), "exit",  //
                                     "shutdown", foundBy, ChdirLine(directory, 1),
                                     ChdirLine("/usr/gp2x", 0)));
}

TEST(GameProgram, UnderscoreNamingTheProgramItselfFindsTheDirectoryWithoutReport) {
  // env sets _ to the game's own path, so no /proc/ line is printed and the first line is already
  // the chdir.
  const ProgramRun run = RunCommand("env _='" + kGame + "' '" + kGame + "'");
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines[0], ChdirLine(DirectoryOf(kGame), 1));
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(GameProgram, UnderscoreNamingAnotherFileIsNotTrusted) {
  // _ names a different file, so the program falls back to /proc/ and still changes into its own
  // directory.
  const ProgramRun run = RunCommand("env _=/bin/sh '" + kGame + "'");
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0], "exepath via /proc/ = " + kGame);
  EXPECT_EQ(run.lines[1], ChdirLine(DirectoryOf(kGame), 1));
}

// Everything start-up creates and calls, in order, up to the program's main routine.
TEST(ProgramStart, CreatesAndOpensTheDevicesInOrder) {
  const ProgramRun run = RunProgram(kTestProgram, "trace");
  const std::string directory = DirectoryOf(kTestProgram);
  std::vector<std::string> calls = TraceLines(run);
  // FindLine returns a line's index or -1. "Init OK" must appear, and the main routine must follow
  // it immediately.
  const int initOk = FindLine(run.lines, "Init OK");
  ASSERT_NE(initOk, -1);
  const int mainRoutine = FindLine(run.lines, "[main routine]");
  EXPECT_EQ(mainRoutine, initOk + 1);
  const std::vector<std::string> startCalls = {
      "OpenGLRainbows::OpenGLRainbows",
      "OpenGLRainbows::OpenScreen 320 240 0 60 0",
      "InputDevice::InputDevice",
      "SoundDevice::SoundDevice",
      "NetSession::Create",
      "Rainbows3D::Rainbows3D",
      "OpenGLRainbows::SetWindowed",
      "InputDevice::Open 0",
      "SetPackArchivePaths " + directory + " " + directory,
      "OpenGLRainbows::FreeScreen 0",
      "OpenGLRainbows::PresentFrame",
      "OpenGLRainbows::SetViewport 0 0 0 0",
      "OpenGLRainbows::LoadBuiltinFont 0",
      "OpenGLRainbows::LoadFont 0 smalfont.bmp",
      "OpenGLRainbows::LoadBuiltinFont 0",
      // Centred: a 320 x 240 screen and the 8 x 8 built-in font.
      "OpenGLRainbows::PrintText 0 Loading... 120 116",
      "InputDevice::Poll",
      "InputDevice::ReadJoystick 0",
      "Rainbows3D::SetShadowPassState 0",
      "OpenGLRainbows::PresentFrame",
      "OpenGLRainbows::DrawScreen 0",
      "OpenGLRainbows::SetViewport 0 0 0 0",
  };
  // Only the first startCalls.size() traced calls are compared, so the list is checked to be long
  // enough and then cut to that length.
  ASSERT_GE(calls.size(), startCalls.size());
  calls.resize(startCalls.size());
  EXPECT_THAT(calls, ElementsAreArray(startCalls));
  // The program directory becomes current before the pack archives are given it.
  const int chdirLine = FindLine(run.lines, ChdirLine(directory, 1));
  // run.lines holds the raw output, where the call appears behind a "[trace] " prefix. Both
  // indices come from the same vector, so they share one order.
  const int packPaths = FindLine(run.lines, "[trace] SetPackArchivePaths " + directory + " " +
                                                directory);
  EXPECT_NE(chdirLine, -1);
  // A missing pack line (-1) also fails here, because chdirLine is then not below it.
  EXPECT_LT(chdirLine, packPaths);
}

}  // namespace
