/*
 * Ends each frame: moves the frame clock on, polls input, presents the picture, then resets
 * blending, colour, viewport and the texture flag for the next frame. Held quit buttons or a
 * failed present end the program normally.
 */
#include "runtime/handheld/show_frame.h"

#include <GL/gl.h>

#include "devices/handheld/input_device.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "devices/handheld/video_driver.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/frame_times.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"

namespace {

// Joystick buttons 7 and 8: the two volume buttons of the handheld.
constexpr int kQuitButtonA = 7;
constexpr int kQuitButtonB = 8;

bool QuitButtonsHeld() {
  JoystickState state;
  gInput->ReadJoystick(0, &state);
  return state.buttons[kQuitButtonA] != 0 && state.buttons[kQuitButtonB] != 0;
}

[[noreturn]] void EndNormally() {
  SetRuntimeError(kErrorNormalEnd);
  EndProgram();
}

void ResetDrawingState() {
  gVideo.SetBlend(0);
  gRainbows->globalAlpha = 1.0f;
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace

void CmdShowFrame() {
  gFrameTimes.previous = gFrameTimes.now;
  gFrameTimes.now = gRainbows->ReadClock();
  gInput->Poll();
  gInput->newFrame = 1;
  // Tested only while gEscEnds is set; both volume buttons must be down together.
  if (gEscEnds != 0 && QuitButtonsHeld()) EndNormally();
  gRainbows3D->SetShadowPassState(0);
  // A present that returns 0 ends the program the same way as quitting.
  if (gRainbows->PresentFrame() == 0) EndNormally();
  ResetDrawingState();
  gRainbows->DrawScreen(0);
  gRainbows->SetViewport(0, 0, 0, 0);
  CmdSetTextureVariantFlag(0);
}
