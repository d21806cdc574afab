#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/system_commands.h"
#include "tests/shell/desktop/debugger_messages.h"
#include "tests/shell/desktop/started_program.h"
#include "shell/desktop/desktop_shell.h"

namespace {

// Without a debugger a break is nothing at all: a paused program stays paused.
TEST(DebugBreak, DoesNothingWithoutADebugger) {
  gPaused = 1;
  CmdDebugBreak(255);
  EXPECT_EQ(gPaused, 1);
  gPaused = 0;
}

// Under a debugger the program stops with the number in lower-case hexadecimal, then goes on.
TEST(DebugBreak, StopsInAnAttachedDebuggerWithTheNumberInHexadecimal) {
  const std::string commandLine = "\"" + WindowsPathOf(DESKTOP_TEST_PROGRAM) + "\" break debug";
  EXPECT_EQ(DebugMessagesOf(commandLine), (std::vector<std::string>{"BPfe", "BP2a"}));
}

}  // namespace
