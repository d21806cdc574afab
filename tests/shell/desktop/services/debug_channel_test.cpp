/*
 * Runs the debug channel child under a debugger and compares the messages the debugger receives,
 * in order, with what each of the child's arguments makes it send.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_folder.h"
#include "tests/shell/desktop/debugger_messages.h"

namespace {

std::vector<std::string> ChildMessages(const std::string& arguments) {
  return DebugMessagesOf("\"" + TestProgramFolder() + "\\debug_channel_child.exe\" " + arguments);
}

TEST(DebugChannel, ReachesAnAttachedDebugger) {
  // The library's name arrives lower-cased, as the binding rewrites it.
  EXPECT_EQ(ChildMessages("output library"),
            (std::vector<std::string>{"TXhello debugger", "TXFailed to load: no_such_library"}));
}

TEST(DebugChannel, LoggedMessagesGoToTheDebuggerWithALineEndWhileDebugIsOn) {
  EXPECT_EQ(ChildMessages("debug-log"),
            (std::vector<std::string>{"TXshader log\n", "TXnull\n"}));
}

}  // namespace
