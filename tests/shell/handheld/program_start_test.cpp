#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>

#include "shell/handheld/program_run.h"
#include "support/child_programs.h"
#include "support/scratch_directory.h"

using testing::ElementsAre;

namespace {

const std::string kGame = GAME_PROGRAM;
const std::string kTestProgram = SPINE_TEST_PROGRAM;

std::string ChdirLine(const std::string& directory, int result) {
  return "chdir(\"" + directory + "\") = " + std::to_string(result);
}

// The game runs until the player quits: its runs hold R, which quits at the title, from the
// first frame on, with the virtual clock so that the logo's frames take no time.
std::string QuittingAtTheTitle() {
  static const ScratchDirectory directory;
  static const std::string script = directory.Write("quit.txt", "0 0x800\n");
  return "SKARNFELD_SIM_CLOCK=1577836800 SKARNFELD_SIM_BUTTONS='" + script + "' ";
}

ProgramRun RunGame(const std::string& environment, const std::string& arguments = "") {
  return RunCommand(QuittingAtTheTitle() + "env " + environment + " " + ProgramCommand(kGame) +
                    " " + arguments);
}

// What start-up and the end print themselves, without the devices' own messages.
std::vector<std::string> SpineLines(const ProgramRun& run) {
  return LinesBeginningWith(run.lines,
                            {"exepath via /proc/", "chdir(", "Init OK", "shutdown", "exit"});
}

TEST(GameProgram, StartsRunsTheGameAndEndsWithStatusZeroWhenNoMenuProgramExists) {
  const ProgramRun run = RunGame("-u _", "a b");
  const std::string directory = DirectoryOf(kGame);
  const std::string foundBy = "exepath via /proc/ = " + kGame;
  EXPECT_EQ(run.exitStatus, 0);
  // The end runs once through exit() and once more as the exit handler, which returns.
  EXPECT_THAT(SpineLines(run), ElementsAre(foundBy, ChdirLine(directory, 1), "Init OK",  //
                                     "shutdown", foundBy, ChdirLine(directory, 1),
                                     ChdirLine("/usr/gp2x", 0), "exit",  //
                                     "shutdown", foundBy, ChdirLine(directory, 1),
                                     ChdirLine("/usr/gp2x", 0)));
}

TEST(GameProgram, UnderscoreNamingTheProgramItselfFindsTheDirectoryWithoutReport) {
  const ProgramRun run = RunGame("_='" + kGame + "'");
  const std::vector<std::string> lines = SpineLines(run);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], ChdirLine(DirectoryOf(kGame), 1));
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(GameProgram, UnderscoreNamingAnotherFileIsNotTrusted) {
  const ProgramRun run = RunGame("_=/bin/sh");
  const std::vector<std::string> lines = SpineLines(run);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "exepath via /proc/ = " + kGame);
  EXPECT_EQ(lines[1], ChdirLine(DirectoryOf(kGame), 1));
}

// What start-up creates and calls, in order, before it reports "Init OK" and the program's
// main routine runs. The devices may make calls of their own in between.
TEST(ProgramStart, CreatesAndOpensTheDevicesInOrder) {
  ProgramRun run = RunProgram(kTestProgram, "trace");
  const std::string directory = DirectoryOf(kTestProgram);
  const int initOk = FindLine(run.lines, "Init OK");
  ASSERT_NE(initOk, -1);
  EXPECT_EQ(FindLine(run.lines, "[main routine]"), initOk + 1);
  run.lines.resize(static_cast<size_t>(initOk));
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
      // No "smalfont.bmp" lies next to the test program and its directory is no pack archive:
      // the name does not resolve, so font 0 gets the built-in font again.
      "OpenGLRainbows::LoadBuiltinFont 0",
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
  std::string missing;
  EXPECT_TRUE(ContainsInOrder(TraceLines(run), startCalls, &missing)) << "not in order: " << missing;
  // The program directory becomes current before the pack archives are given it.
  const int chdirLine = FindLine(run.lines, ChdirLine(directory, 1));
  const int packPaths = FindLine(run.lines, "[trace] SetPackArchivePaths " + directory + " " +
                                                directory);
  EXPECT_NE(chdirLine, -1);
  EXPECT_LT(chdirLine, packPaths);
}

// What the program's main routine finds: the frame times all set to one clock reading taken
// after the "Loading..." frame, font 0 current, the pointer shown, auto-pause on and a clear
// error state.
TEST(ProgramStart, LeavesEqualFrameTimesFontZeroAndAClearErrorState) {
  const ProgramRun run = RunProgram(kTestProgram, "state");
  const int mainLine = FindLine(run.lines, "[main routine]");
  ASSERT_NE(mainLine, -1);
  const std::vector<std::string> state(run.lines.begin() + mainLine + 1,
                                       run.lines.begin() + std::min<size_t>(run.lines.size(),
                                                                            mainLine + 6));
  EXPECT_THAT(state, ElementsAre("[frame times equal] 1", "[font] 0", "[pointer visible] 1",
                                 "[auto pause] 1", "[error] 0 0 0"));
}

TEST(ProgramStart, TwoStartsAtDifferentTimesSeedTheRandomNumbersDifferently) {
  const ProgramRun first = RunProgram(kTestProgram, "seed");
  usleep(20000);
  const ProgramRun second = RunProgram(kTestProgram, "seed");
  const int firstLine = FindLine(first.lines, "[main routine]");
  const int secondLine = FindLine(second.lines, "[main routine]");
  ASSERT_NE(firstLine, -1);
  ASSERT_NE(secondLine, -1);
  EXPECT_EQ(first.lines[firstLine + 1].rfind("[random] ", 0), 0u);
  EXPECT_NE(first.lines[firstLine + 1], second.lines[secondLine + 1]);
}

}  // namespace
