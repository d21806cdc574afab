/*
 * Checks that recording an error keeps the source position and copies the current line as the
 * error line, and that raising one ends the process with the code as exit status.
 */
#include <gtest/gtest.h>

#include "runtime/runtime_error.h"

TEST(RuntimeError, RecordsCodeWithTheCurrentLineAsErrorLine) {
  SetSourcePosition(4, 17);
  SetRuntimeError(9);
  EXPECT_EQ(gRuntimeError.errorCode, 9);
  EXPECT_EQ(gRuntimeError.errorLine, 17);
  EXPECT_EQ(gRuntimeError.currentLine, 17);
  EXPECT_EQ(gRuntimeError.position, 4);
  // Resets the global record so later tests start from a zeroed state.
  gRuntimeError = RuntimeErrorState{};
}

TEST(RuntimeErrorDeathTest, RaiseEndsTheProgramWithTheCode) {
  EXPECT_EXIT(
      {
        SetSourcePosition(0, 42);
        RaiseRuntimeError(7);
      },
      testing::ExitedWithCode(7), "");
}
