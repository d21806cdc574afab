#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/frame_times.h"

double CmdFrameDuration() {
  const double duration = gFrameTimes.now - gFrameTimes.previous;
  // Right after start-up both times are equal: a duration of 0 would stall or divide by 0
  // what programs compute from it.
  return duration > 0 ? duration : 1;
}

double CmdMillisecondsSinceStart() { return gRainbows->ReadClock() - gFrameTimes.start; }
