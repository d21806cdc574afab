#pragma once

// Frame times in milliseconds of the device clock. Start-up sets all three; the frame step
// moves now to previous and reads a new now; the timer commands read them.
struct FrameTimes {
  double now = 0;
  double previous = 0;
  double start = 0;  // the end of start-up
};

extern FrameTimes gFrameTimes;

inline void SetAllFrameTimes(double clock) { gFrameTimes = FrameTimes{clock, clock, clock}; }
