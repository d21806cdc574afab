/*
 * Advances the frame clock, polls input, ends on held quit buttons, presents the frame and resets
 * drawing state; a failed present raises the normal-end error.
 */
#include "runtime/show_frame.h"

#include "devices/commands/input_commands.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/input_device.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/frame_times.h"
#include "runtime/runtime_error.h"
#include "shell/handheld/shell_operations.h"

void handheld_shell::ShowFrame() {
  // The old time is kept first, so previous and now span the frame just ended.
  gFrameTimes.previous = gFrameTimes.now;
  gFrameTimes.now = gRainbows->ReadClock();
  gInput->Poll();
  gInput->newFrame = 1;
  EndIfQuitButtonsHeld();
  gRainbows3D->SetShadowPassState(0);
  if (gRainbows->PresentFrame() == 0) RaiseRuntimeError(kErrorNormalEnd);
  gRainbows->SetBlendFactor(0);  // copy, alpha 1 and a white GL colour
  gRainbows->DrawScreen(0);
  gRainbows->SetViewport(0, 0, 0, 0);
  CmdSetTextureVariantFlag(0);
}
