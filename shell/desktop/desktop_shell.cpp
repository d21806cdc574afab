/*
 * Holds the pause flag and builds the window caption. When the screen window is replaced, it
 * stores the new window in gMainWindow, shows the caption and rebinds whichever devices exist.
 */
#include "shell/desktop/desktop_shell.h"

#include "devices/input_device.h"
#include "devices/sound_device.h"
#include "runtime/call_trace.h"
#include "runtime/program_strings.h"
#include "runtime/runtime_flags.h"

uint8_t gPaused = 0;

namespace {
constexpr const char* kPauseMark = " <pause>";
}  // namespace

void ShowCaption(void* window, bool paused) {
  BasicString caption(gWindowCaption);
  // A title "Game" shows as "Game <pause>".
  if (paused) caption.Append(kPauseMark);
  TraceCallf("ShowCaption %s", caption.CStr());
  SetWindowTextA(static_cast<HWND>(window), caption.CStr());
}

void BindDevicesToWindow(void* window) {
  gMainWindow = window;
  ShowCaption(window, gPaused != 0);
  // A device that is not created yet is skipped.
  if (gInput != nullptr) gInput->SetWindow(window);
  if (gSoundDevice != nullptr) gSoundDevice->SetWindow(window);
}
