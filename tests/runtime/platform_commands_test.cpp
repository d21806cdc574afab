/*
 * Checks the platform commands: the date-and-time text, printing to standard output without a line
 * end, the copy of the command line, and the auto-pause flag set from a number. Tests that change
 * a global save it first and put it back at the end, so later tests in the same process see the
 * start value.
 */
#include "runtime/platform_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "runtime/program_strings.h"
#include "runtime/runtime_flags.h"

namespace {

// Builds a std::tm by hand using its conventions of years since 1900 and months from 0, so
// 2006-3-7 becomes tm_year 106, tm_mon 2, tm_mday 7.
std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm time = {};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(PlatformCommands, TimeTextPadsTheClockWithBlanksAndTheDateWithNothing) {
  // Date fields get no padding, while hour, minute and second take two places filled with blanks,
  // so 9:05:03 shows as " 9: 5: 3".
  EXPECT_STREQ(PlatformTimeText(LocalTime(2006, 3, 7, 9, 5, 3)).CStr(), "2006-3-7  9: 5: 3");
  EXPECT_STREQ(PlatformTimeText(LocalTime(2027, 1, 1, 0, 0, 0)).CStr(), "2027-1-1  0: 0: 0");
  EXPECT_STREQ(PlatformTimeText(LocalTime(2026, 12, 31, 23, 59, 59)).CStr(),
               "2026-12-31 23:59:59");
  EXPECT_STREQ(PlatformTimeText(LocalTime(1999, 10, 10, 10, 10, 10)).CStr(),
               "1999-10-10 10:10:10");
}

TEST(PlatformCommands, PrintStdoutAddsNoLineEnd) {
  testing::internal::CaptureStdout();
  CmdPrintStdout("one");
  // An empty string prints nothing, so the captured text is only the two other pieces joined.
  CmdPrintStdout(BasicString());
  CmdPrintStdout(" two\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one two\n");
}

TEST(PlatformCommands, CommandLineIsACopyOfTheArguments) {
  const BasicString saved = gCommandLine;
  gCommandLine = "game -x ";
  BasicString copy = CmdGetCommandLine();
  copy.Append("more");
  EXPECT_STREQ(copy.CStr(), "game -x more");
  EXPECT_STREQ(gCommandLine.CStr(), "game -x ");
  gCommandLine = saved;
}

TEST(PlatformCommands, AutoPauseIsSetByAnyNonZeroFlag) {
  const uint8_t saved = gAutoPause;
  struct {
    double flag;
    uint8_t autoPause;
  } const cases[] = {{0, 0}, {1, 1}, {-0.0, 0}, {0.25, 1}, {-3, 1}, {NAN, 1}};
  for (const auto& c : cases) {
    CmdSetAutoPause(c.flag);
    EXPECT_EQ(gAutoPause, c.autoPause) << c.flag;
  }
  gAutoPause = saved;
}

}  // namespace
