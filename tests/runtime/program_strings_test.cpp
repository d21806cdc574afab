/*
 * Checks that the command-line text puts one blank after every argument, and is empty for no
 * arguments.
 */
#include <gtest/gtest.h>

#include "runtime/program_strings.h"

namespace {

TEST(BuildCommandLine, EveryArgumentIsFollowedByOneBlank) {
  const char* twoArguments[] = {"prog", "-x"};
  EXPECT_STREQ(BuildCommandLine(2, twoArguments).CStr(), "prog -x ");
  const char* nameAlone[] = {"prog"};
  EXPECT_STREQ(BuildCommandLine(1, nameAlone).CStr(), "prog ");
  EXPECT_STREQ(BuildCommandLine(0, nullptr).CStr(), "");
}

}  // namespace
