#include <gtest/gtest.h>

#include "runtime/project_settings.h"
#include "tests/shell/desktop/private_temp_directory.h"
#include "devices/desktop/log_message.h"

namespace {

// With the debug setting off every message is one line of the error log, a null one
// included; nothing waits for a debugger.
TEST(LogMessage, WritesEachMessageAsALineOfTheErrorLogWhileDebugIsOff) {
  PrivateTempDirectory temp;
  const int32_t debug = gProjectSettings.debug;
  gProjectSettings.debug = 0;
  LogMessage("0(3) : error C0000: syntax error");
  LogMessage(nullptr);
  gProjectSettings.debug = debug;
  EXPECT_EQ(temp.ErrorLog(), "0(3) : error C0000: syntax error\r\nnull\r\n");
}

// With it on the messages go to a debugger only (the debug channel test reads them there).
TEST(LogMessage, LeavesTheErrorLogAloneWhileDebugIsOn) {
  PrivateTempDirectory temp;
  const int32_t debug = gProjectSettings.debug;
  gProjectSettings.debug = 1;
  LogMessage("shader log");
  gProjectSettings.debug = debug;
  EXPECT_FALSE(temp.HasErrorLog());
}

}  // namespace
