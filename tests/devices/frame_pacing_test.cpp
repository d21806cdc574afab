#include "devices/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, TheFramePeriodOfARate) {
  EXPECT_DOUBLE_EQ(FramePeriodFor(60), 1000.0 / 60);
  EXPECT_DOUBLE_EQ(FramePeriodFor(500), 2.0);
  EXPECT_DOUBLE_EQ(FramePeriodFor(0), 2.0);
  EXPECT_DOUBLE_EQ(FramePeriodFor(-5), 2.0);
}

TEST(FramePacing, TheNextDeadlineSkipsMissedFramesInWholePeriods) {
  const struct {
    double deadline, period, now, next;
  } cases[] = {
      {100, 10, 101, 110},     // on time: one period on
      {100, 10, 110, 110},     // exactly at the next deadline: not past it
      {100, 10, 135, 140},     // 3.5 periods late: the next deadline lies ahead, within one
      {100, 10, 1000.5, 1010}, // far behind
      {100, 0, 500, 100},      // no limit: the deadline only grows by the period
      {100, -2, 500, 98},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NextFrameDeadline(c.deadline, c.period, c.now), c.next)
        << c.deadline << " " << c.period << " " << c.now;
  }
}

}  // namespace
