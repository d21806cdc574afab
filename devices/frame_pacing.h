#pragma once
// The frame-rate limit of the 2D devices of both builds: each presented frame waits on the
// device clock until its deadline, then the deadline moves on by one frame period.

// The frame period of a frame rate in milliseconds; no positive rate gives 2 ms.
inline double FramePeriodFor(int framesPerSecond) {
  constexpr double kUnlimitedFramePeriod = 2.0;
  return framesPerSecond > 0 ? 1000.0 / framesPerSecond : kUnlimitedFramePeriod;
}

// The deadline of the next frame after a frame whose wait ended at `now`: one period on, and
// when that is still not past now, whole periods more. Missed frames are skipped, so a slow
// frame is not followed by a burst of fast ones. A period of 0 or less only adds itself.
inline double NextFrameDeadline(double deadline, double period, double now) {
  deadline += period;
  if (period > 0) {
    while (now > deadline) deadline += period;
  }
  return deadline;
}
