// The processor's side of the simulated handheld: the MMU module, the data cache and the
// clock. The first two only record what was asked; the cleans are set against the reads of
// the blitter and the display.
#include <sys/time.h>

#include <cmath>
#include <cstdlib>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/sim_state.h"

namespace gp2x {

bool MmuModulePresent() { return sim::Sim().mmuPresent; }

bool LoadMmuModule() {
  sim::SimState& sim = sim::Sim();
  ++sim.record.mmuModuleLoads;
  if (sim.mmuLoadable) sim.mmuPresent = true;
  return sim.mmuPresent;
}

void CleanDataCache() {
  sim::SimState& sim = sim::Sim();
  ++sim.record.dataCacheCleans;
  sim.cacheCleanSinceRead = true;
}

void GetTimeOfDay(int32_t* seconds, int32_t* microseconds) {
  sim::SimState& sim = sim::Sim();
  if (sim.virtualClock) {
    // A program that waits longer than one frame between presents (a lower frame rate, a
    // timed pause) sees the clock creep on by a millisecond a read once it has read it many
    // times without a present. Runs stay deterministic, and exact for frame-paced programs.
    constexpr int64_t kReadsBeforeCreeping = 10000;
    if (++sim.readsSincePresent > kReadsBeforeCreeping) sim.clockMicroseconds += 1000;
    *seconds = int32_t(sim.clockMicroseconds / 1000000);
    *microseconds = int32_t(sim.clockMicroseconds % 1000000);
    return;
  }
  timeval now;
  gettimeofday(&now, nullptr);
  *seconds = int32_t(now.tv_sec);
  *microseconds = int32_t(now.tv_usec);
}

void PrepareSdlEnvironment() {
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && display[0] != '\0') return;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

namespace sim {

void NoteMemoryRead(SimState& sim) {
  ++sim.record.memoryReads;
  if (!sim.cacheCleanSinceRead) ++sim.record.readsWithoutClean;
  sim.cacheCleanSinceRead = false;
}

// The step is rounded up to whole microseconds, so the clock is never behind a frame deadline
// that advances by the exact period: a program that waits for its deadline never waits forever.
void UseVirtualClock(int64_t startMicroseconds, double framesPerSecond) {
  Sim().virtualClock = true;
  Sim().clockMicroseconds = startMicroseconds;
  Sim().frameMicroseconds = int64_t(std::ceil(1000000.0 / framesPerSecond));
  Sim().readsSincePresent = 0;
}

void UseWallClock() { Sim().virtualClock = false; }

}  // namespace sim
}  // namespace gp2x
