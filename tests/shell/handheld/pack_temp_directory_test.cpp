#include <gtest/gtest.h>

#include <string>

#include "shell/handheld/program_run.h"
#include "support/child_programs.h"
#include "support/scratch_directory.h"

namespace {

// Start-up sends unpacked pack entries to the memory card the hardware layer names, which on a
// workstation is a directory of its own rather than "/mnt/sd/".
TEST(ProgramStart, UnpacksPackEntriesToTheMemoryCard) {
  ScratchDirectory card;
  const ProgramRun run = RunCommand("env SKARNFELD_SIM_SD_DIR='" + card.path().string() + "' " +
                                    ProgramCommand(SPINE_TEST_PROGRAM) + " packtemp");
  EXPECT_NE(FindLine(run.lines, "[pack temp] " + card.path().string() + "/"), -1);
}

}  // namespace
