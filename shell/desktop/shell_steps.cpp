// The desktop's start-up, and its own parts of the steps both shells share.
#include <windows.h>
// The system's timer resolution, after windows.h.
#include <mmsystem.h>

#include "devices/desktop/error_log.h"
#include "devices/desktop/music.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/input_device.h"
#include "devices/sound_device.h"
#include "runtime/call_trace.h"
#include "runtime/path_separators.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "shell/desktop/desktop_shell.h"
#include "shell/desktop/engine_start.h"
#include "shell/desktop/shell_operations.h"
#include "shell/shell_steps.h"

bool gMediaLockReady = false;
bool gTimerPeriodSet = false;

namespace {

constexpr DWORD kModulePathBytes = 1024;
constexpr const char* kNoScreenLine = "Start-up: the screen window could not be opened";

// The program runs without a screen in no way: it ends at once, saying why in its log.
[[noreturn]] void EndWithoutScreen() {
  AppendErrorLog(kNoScreenLine);
  EndProgram();
}

}  // namespace

int desktop_shell::InitEngine(void* instance, void* /*reserved*/, const char* /*commandLine*/,
                              int showFlag, const char* title) {
  return StartEngine(instance, showFlag, title);
}

// The log of an earlier run goes before anything of this run can write to it: opening the
// screen already may.
void PrepareStart() {
  InitializeCriticalSection(&gMediaLock);
  gMediaLockReady = true;
  DeleteErrorLog();
}

bool OpenScreenOfSettings(void* instance) {
  const ProjectSettings& settings = gProjectSettings;
  if (gRainbows->OpenScreen(instance, settings.width, settings.height, 0,
                            settings.framesPerSecond, settings.multisampleCount) == 0) {
    EndWithoutScreen();
  }
  return true;
}

void ScreenOpened() {
  gMainWindow = gRainbows->backEnd->window;
  ShowCaption(gMainWindow, false);
}

void OpenDevicesOnScreen(void* instance) {
  void* const window = gRainbows->backEnd->window;
  gInput->Open(window, instance, gProjectSettings.hidePointer != 0 ? 1 : 0);
  gSoundDevice->Open(window);
  BindDevicesToWindow(window);
}

// The executable's folder becomes the current one.
BasicString EnterProgramDirectory() {
  char path[kModulePathBytes] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, kModulePathBytes);
  BasicString directory(length < kModulePathBytes ? path : "");
  CutAtLastSeparator(&directory);
  SetCurrentDirectoryA(directory.CStr());
  return directory;
}

void LoadingShown() {
  gPaused = 0;
  TraceCall("timeBeginPeriod 1");
  timeBeginPeriod(1);
  gTimerPeriodSet = true;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void StartFinished(int showFlag) {
  if (showFlag != 0) return;
  gRainbows->HideWindow();
  ShowWindow(static_cast<HWND>(gMainWindow), SW_HIDE);
}

void ScreenModeApplied() { BindDevicesToWindow(gRainbows->backEnd->window); }
