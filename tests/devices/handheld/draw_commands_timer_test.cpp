// The timer commands on the virtual clock, which moves one frame period a presented frame.
#include <gtest/gtest.h>

#include "draw_commands_fixture.h"

namespace {

class DrawTimerTest : public DrawCommandsTest {};

TEST_F(DrawTimerTest, FrameDurationIsTheTimeBetweenTheLastTwoFrameSteps) {
  const struct {
    double previous, now;
    double duration;
  } cases[] = {
      {1000, 1000, 1},        // right after start-up both are equal: never 0
      {1000, 1016.5, 16.5},   //
      {1000, 1000.25, 0.25},  // short but positive: kept
      {1000, 990, 1},         // a clock that went back
  };
  for (const auto& c : cases) {
    gFrameTimes.previous = c.previous;
    gFrameTimes.now = c.now;
    EXPECT_EQ(CmdFrameDuration(), c.duration) << c.previous << " to " << c.now;
  }
}

TEST_F(DrawTimerTest, MillisecondsSinceStartReadsTheDeviceClock) {
  EXPECT_EQ(CmdMillisecondsSinceStart(), 0);  // the clock stands between frames
  gFrameTimes.now = gFrameTimes.previous = 0;  // the frame times are not what it reads
  device_->PresentFrame();
  device_->PresentFrame();
  device_->PresentFrame();
  // Three frames of 16667 microseconds on the virtual clock (read to within the double's
  // resolution at milliseconds since 1970).
  EXPECT_NEAR(CmdMillisecondsSinceStart(), 50.001, 1e-3);
}

TEST_F(DrawTimerTest, MillisecondsSinceStartCountsFromTheStartTime) {
  gFrameTimes.start -= 1234.5;
  EXPECT_NEAR(CmdMillisecondsSinceStart(), 1234.5, 1e-3);
}

}  // namespace
