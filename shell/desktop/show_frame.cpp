// The desktop's frame step.
#include "runtime/show_frame.h"

#include "devices/commands/input_commands.h"
#include "devices/input_device.h"
#include "devices/input_state.h"
#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/frame_times.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "shell/desktop/desktop_shell.h"
#include "shell/desktop/shell_operations.h"

namespace {

constexpr DWORD kPausedPollMs = 100;

// While debugging the window stays in front, so the program is seen whatever else runs.
void KeepWindowInFront() {
  const HWND window = static_cast<HWND>(gMainWindow);
  ShowWindow(window, SW_SHOW);
  BringWindowToTop(window);
  SetActiveWindow(window);
}

void WaitWhilePaused() {
  while (gPaused != 0) {
    if (gRainbows->PumpMessages() == 0) RaiseRuntimeError(kErrorNormalEnd);
    Sleep(kPausedPollMs);
  }
}

// Left Alt with F4 ends the program whether or not quitting by keys is allowed.
void EndIfAltF4Held() {
  if (gInput->IsKeyDown(scan_codes::kLeftAlt) != 0 && gInput->IsKeyDown(scan_codes::kF4) != 0) {
    RaiseRuntimeError(kErrorNormalEnd);
  }
}

// Copy blending with alpha 1, the background, the whole screen, no texture variant and the
// fixed-function pipeline.
void ResetDrawingState() {
  gRainbows->SetBlendFactor(0);
  gRainbows->DrawScreen(0);
  gRainbows->SetViewport(0, 0, 0, 0);
  CmdSetTextureVariantFlag(0);
  gRainbows3D->UseShader(-1);
}

}  // namespace

void desktop_shell::ShowFrame() {
  if (gProjectSettings.debug != 0) KeepWindowInFront();
  gFrameTimes.previous = gFrameTimes.now;
  gFrameTimes.now = gRainbows->ReadClock();
  WaitWhilePaused();
  gInput->Poll();
  gInput->newFrame = 1;
  EndIfQuitButtonsHeld();
  EndIfAltF4Held();
  gRainbows3D->SetShadowPassState(0);
  if (gRainbows->PresentFrame() == 0) RaiseRuntimeError(kErrorNormalEnd);
  ResetDrawingState();
}
