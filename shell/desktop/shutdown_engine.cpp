#include <windows.h>
// The system's timer resolution, after windows.h.
#include <mmsystem.h>

#include "devices/input_device.h"
#include "devices/open_gl_rainbows.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "net/net_session.h"
#include "runtime/engine_lifecycle.h"
#include "runtime/runtime_flags.h"
#include "shell/desktop/desktop_shell.h"
#include "devices/desktop/music.h"
#include "shell/desktop/engine_start.h"

// Every global is set to null once its object is released, and a null global is skipped, so
// a second call releases nothing. Unlike the handheld's, nothing is printed. The 3D state
// stays until the process ends.
void ShutdownEngine() {
  if (gTimerPeriodSet) {
    timeEndPeriod(1);
    gTimerPeriodSet = false;
  }
  if (gMediaLockReady) {
    EnterCriticalSection(&gMediaLock);
    EndMusic();
    LeaveCriticalSection(&gMediaLock);
    DeleteCriticalSection(&gMediaLock);
    gMediaLockReady = false;
  }
  delete gRainbows;
  gRainbows = nullptr;
  delete gInput;
  gInput = nullptr;
  delete[] gSoundSlots;  // the slots go from the last to the first
  gSoundSlots = nullptr;
  delete gSoundDevice;
  gSoundDevice = nullptr;
  NetSession::Shutdown();
  ReleasePackArchive(gSparePackArchive);
  ReleasePackArchive(gPackArchive);
  if (gMainWindow != nullptr) {
    DestroyWindow(static_cast<HWND>(gMainWindow));
    gMainWindow = nullptr;
  }
}
