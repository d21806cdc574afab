#include "devices/desktop/run_hooks.h"

#include <windows.h>
// The system's millisecond time, after windows.h.
#include <mmsystem.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "devices/desktop/image_saving.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "runtime/frame_list.h"

namespace {

// Reads of the virtual clock between two presents before it creeps on.
constexpr int64_t kReadsBeforeCreeping = 10000;
constexpr int64_t kCreepMicroseconds = 1000;
constexpr DWORD kRealWaitStepMs = 1;

struct RunHooks {
  bool virtualClock = false;
  int64_t clockMicroseconds = 0;
  int64_t readsSincePresent = 0;
  double realDeadline = -1;  // of the next frame on the real clock; -1 = none yet
  std::set<int> dumpFrames;
  std::string dumpFolder = ".";
  int framesPresented = 0;
};

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

RunHooks ReadEnvironment() {
  RunHooks hooks;
  if (const char* start = Environment("SKARNFELD_DESKTOP_CLOCK")) {
    hooks.virtualClock = true;
    hooks.clockMicroseconds = int64_t(std::llround(std::strtod(start, nullptr) * 1000.0));
  }
  if (const char* frames = Environment("SKARNFELD_DESKTOP_DUMP_FRAMES")) {
    if (!ParseFrameList(frames, &hooks.dumpFrames)) {
      std::fprintf(stderr, "SKARNFELD_DESKTOP_DUMP_FRAMES: cannot read \"%s\"\n", frames);
    }
  }
  if (const char* folder = Environment("SKARNFELD_DESKTOP_DUMP_DIR")) hooks.dumpFolder = folder;
  return hooks;
}

RunHooks& Hooks() {
  static RunHooks hooks = ReadEnvironment();
  return hooks;
}

// Waits until the real clock reaches the next frame's deadline; a late frame starts the count
// anew rather than being followed by fast ones.
void WaitForRealFramePeriod(RunHooks& hooks, double framePeriod, const std::function<void()>& pump) {
  const double now = double(timeGetTime());
  if (hooks.realDeadline < 0 || now > hooks.realDeadline + framePeriod) {
    hooks.realDeadline = now;
  }
  hooks.realDeadline += framePeriod;
  do {
    pump();
    Sleep(kRealWaitStepMs);
  } while (double(timeGetTime()) < hooks.realDeadline);
}

}  // namespace

bool VirtualClockInUse() { return Hooks().virtualClock; }

double ReadVirtualClock() {
  RunHooks& hooks = Hooks();
  if (++hooks.readsSincePresent > kReadsBeforeCreeping) {
    hooks.clockMicroseconds += kCreepMicroseconds;
  }
  return double(hooks.clockMicroseconds) / 1000.0;
}

std::string FrameDumpFileName(const std::string& folder, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06d.bmp", frame);
  return folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder + name
                                                                          : folder + "\\" + name;
}

void DumpFrameIfAsked(int32_t width, int32_t height) {
  const RunHooks& hooks = Hooks();
  if (hooks.dumpFrames.count(hooks.framesPresented) == 0) return;
  const std::string path = FrameDumpFileName(hooks.dumpFolder, hooks.framesPresented);
  // The default key is saved as itself, so every pixel keeps its colour.
  if (SaveBackBuffer(path.c_str(), width, height, OpenGLRainbows::kDefaultColourKey) == 0) {
    std::fprintf(stderr, "SKARNFELD_DESKTOP_DUMP_FRAMES: cannot write %s\n", path.c_str());
  }
}

void FramePresented(double framePeriod, const std::function<void()>& pump) {
  RunHooks& hooks = Hooks();
  ++hooks.framesPresented;
  if (!hooks.virtualClock) return;
  hooks.clockMicroseconds += int64_t(std::ceil(framePeriod * 1000.0));
  hooks.readsSincePresent = 0;
  WaitForRealFramePeriod(hooks, framePeriod, pump);
}
