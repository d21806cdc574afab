// The desktop's start-up: the engine's devices in their fixed order around the screen window.
#include <windows.h>
// The system's timer resolution, after windows.h.
#include <mmsystem.h>

#include <cstdio>

#include "devices/commands/draw_commands.h"
#include "devices/commands/start_up_frames.h"
#include "devices/commands/input_commands.h"
#include "devices/input_device.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "gfx3d/rainbows3d.h"
#include "net/net_session.h"
#include "runtime/call_trace.h"
#include "runtime/engine_lifecycle.h"
#include "runtime/frame_times.h"
#include "runtime/isaac.h"
#include "runtime/number_convert.h"
#include "runtime/path_separators.h"
#include "runtime/program_strings.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "shell/desktop/desktop_shell.h"
#include "shell/desktop/engine_start.h"
#include "devices/desktop/error_log.h"
#include "devices/desktop/music.h"
#include "shell/desktop/shell_operations.h"

bool gMediaLockReady = false;
bool gTimerPeriodSet = false;

namespace {

constexpr DWORD kModulePathBytes = 1024;
constexpr const char* kNoScreenLine = "Start-up: the screen window could not be opened";

// After the screen: input, sound, the sound slots, the network session and the 3D state.
void CreateDevices() {
  gInput = new InputDevice();
  gSoundDevice = new SoundDevice();
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gNetSession = NetSession::Create();
  gRainbows3D = new Rainbows3D(gRainbows);
}

// The program runs without a screen in no way: it ends at once, saying why in a fresh log.
[[noreturn]] void EndWithoutScreen() {
  DeleteErrorLog();
  AppendErrorLog(kNoScreenLine);
  EndProgram();
}

void OpenDevicesOnWindow(void* instance) {
  void* const window = gRainbows->backEnd->window;
  gInput->Open(window, instance, gProjectSettings.hidePointer != 0 ? 1 : 0);
  gSoundDevice->Open(window);
  BindDevicesToWindow(window);
}

// The executable's folder becomes the current one; the pack archives look there too.
void EnterProgramDirectory() {
  char path[kModulePathBytes] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, kModulePathBytes);
  BasicString directory(length < kModulePathBytes ? path : "");
  CutAtLastSeparator(&directory);
  SetCurrentDirectoryA(directory.CStr());
  gSparePackArchive = new PackArchive();
  gPackArchive = new PackArchive();
  SetPackArchivePaths(directory, directory);
}

void ApplyPointerSetting() {
  const uint8_t visible = gProjectSettings.hidePointer == 0 ? 1 : 0;
  if (gInput->pointerVisible != visible) CmdShowPointer(visible);
}

}  // namespace

int desktop_shell::InitEngine(void* instance, void* /*reserved*/, const char* /*commandLine*/,
                              int showFlag, const char* title) {
  const ProjectSettings& settings = gProjectSettings;
  InitializeCriticalSection(&gMediaLock);
  gMediaLockReady = true;
  gAutoPause = 1;
  gRainbows = new OpenGLRainbows();
  if (gRainbows->OpenScreen(instance, settings.width, settings.height, 0,
                            settings.framesPerSecond, settings.multisampleCount) == 0) {
    EndWithoutScreen();
  }
  gWindowCaption = title;
  gMainWindow = gRainbows->backEnd->window;
  ShowCaption(gMainWindow, false);
  DeleteErrorLog();
  CreateDevices();
  IsaacSeed(NumberToLow32Bits(gRainbows->ReadClock()));
  if (settings.fullScreen != 0) {
    gRainbows->SetFullscreen();
  } else {
    gRainbows->SetWindowed();
  }
  OpenDevicesOnWindow(instance);
  gCurrentFont = 0;
  EnterProgramDirectory();
  PresentFirstFrame();
  ShowLoadingFrame();
  gPaused = 0;
  TraceCall("timeBeginPeriod 1");
  timeBeginPeriod(1);
  gTimerPeriodSet = true;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SetAllFrameTimes(gRainbows->ReadClock());
  if (showFlag == 0) {
    gRainbows->HideWindow();
    ShowWindow(static_cast<HWND>(gMainWindow), SW_HIDE);
  }
  ApplyPointerSetting();
  std::puts("Init OK");
  std::fflush(stdout);
  return 0;
}
