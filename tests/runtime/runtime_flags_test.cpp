/*
 * Checks the flag that lets buttons quit: it starts at 1, and any non-zero number, NaN included,
 * sets it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/runtime_flags.h"

namespace {

TEST(RuntimeFlags, QuittingByButtonsIsAllowedFromTheStartAndSwitchedByAnyNonZeroFlag) {
  EXPECT_EQ(gEscEnds, 1);
  struct {
    double flag;
    uint8_t escEnds;
  } const cases[] = {{0, 0}, {1, 1}, {-0.0, 0}, {0.25, 1}, {-3, 1}, {NAN, 1}};
  for (const auto& c : cases) {
    CmdSetEscEnds(c.flag);
    EXPECT_EQ(gEscEnds, c.escEnds) << c.flag;
  }
  // Puts back the start value that the first check expects.
  CmdSetEscEnds(1);
}

}  // namespace
