#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/handheld/program_run.h"
#include "support/child_programs.h"
#include "support/scratch_directory.h"

namespace {

const std::string kTestProgram = SPINE_TEST_PROGRAM;

// A whole run that shows frames with the buttons of the script held (on the virtual clock, so
// that the frames take no real time).
ProgramRun RunWithButtons(const std::string& script, const std::string& arguments) {
  ScratchDirectory directory;
  const std::string scriptPath = directory.Write("buttons.txt", script);
  return RunCommand("env -u _ SKARNFELD_SIM_CLOCK=1600000000 SKARNFELD_SIM_BUTTONS='" +
                    scriptPath + "' " + ProgramCommand(kTestProgram) + " frames debug " +
                    arguments);
}

TEST(QuitButtons, BothVolumeButtonsEndTheRunNormallyAtTheFrameTheyAreHeld) {
  const ProgramRun run = RunWithButtons("0 0\n20 0x30000  # both volume buttons\n", "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(FindLine(run.lines, "[frames] all shown"), -1);
  const int report = FindLine(run.lines, "-End On Line");
  ASSERT_NE(report, -1);
  ASSERT_GT(run.lines.size(), size_t(report) + 1);
  EXPECT_EQ(run.lines[report + 1], "0");
}

TEST(QuitButtons, OneVolumeButtonOrQuittingSwitchedOffLetsTheFramesRun) {
  // Held from a frame after start-up, which shows frames of its own.
  for (const auto& [script, arguments] :
       {std::pair<std::string, std::string>{"5 0x10000\n", ""}, {"5 0x20000\n", ""},
        {"5 0x30000\n", "noquit"}}) {
    const ProgramRun run = RunWithButtons(script, arguments);
    EXPECT_EQ(run.exitStatus, 0) << script << arguments;
    EXPECT_NE(FindLine(run.lines, "[frames] all shown"), -1) << script << arguments;
  }
}

}  // namespace
