#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_folder.h"
#include "runtime/system_commands.h"
#include "support/scratch_directory.h"

namespace {

// The command line that starts the child program with its arguments.
BasicString ChildCommand(const std::string& arguments) {
  return BasicString(("\"" + TestProgramFolder() + "\\exit_code_child.exe\" " + arguments).c_str());
}

struct ExitCase {
  unsigned code;
};

class ChildExitCode : public testing::TestWithParam<ExitCase> {};

// 259 is the value the system reports for a process that still runs: a child that exits with
// it must still end the wait.
TEST_P(ChildExitCode, ComesBackAfterWaiting) {
  BasicString command = ChildCommand(std::to_string(GetParam().code));
  double exitCode = -1;
  EXPECT_EQ(CmdRunShellCommand(command, 1, 0, exitCode), 1);
  EXPECT_EQ(exitCode, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, ChildExitCode,
                         testing::Values(ExitCase{0}, ExitCase{7}, ExitCase{259},
                                         ExitCase{4000000000u}));

TEST(RunShellCommand, WaitingReturnsOnlyAfterTheChildHasEnded) {
  ScratchDirectory scratch;
  const std::string marker = scratch.File("ended.txt");
  BasicString command = ChildCommand("3 \"" + marker + "\" 300");
  double exitCode = -1;
  EXPECT_EQ(CmdRunShellCommand(command, 1, 1, exitCode), 1);
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(exitCode, 3);
}

TEST(RunShellCommand, WithoutWaitingReturnsAtOnceWithExitCodeZero) {
  ScratchDirectory scratch;
  const std::string marker = scratch.File("ended.txt");
  BasicString command = ChildCommand("3 \"" + marker + "\" 1500");
  double exitCode = -1;
  EXPECT_EQ(CmdRunShellCommand(command, 0, 0, exitCode), 1);
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(marker));  // the child is still waiting
}

TEST(RunShellCommand, AProgramThatCannotStartGivesZeroAndExitCodeZero) {
  BasicString command("\"C:\\no such folder\\no such program.exe\"");
  double exitCode = 5;
  EXPECT_EQ(CmdRunShellCommand(command, 1, 0, exitCode), 0);
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
