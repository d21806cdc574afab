// Showing the desktop's frames: the message pump and the present with its frame-rate wait.
#include "devices/desktop/display.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/run_hooks.h"
#include "devices/frame_pacing.h"
#include "runtime/call_trace.h"

int OpenGLRainbows::PumpMessages() {
  // Only the window's own messages: a quit message for the thread stays in its queue. Keys
  // are not translated, so no character messages are made.
  MSG message;
  const HWND window = WindowOf(backEnd->window);
  while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  return 1;
}

double OpenGLRainbows::PresentFrame() {
  TraceCall("OpenGLRainbows::PresentFrame");
  EndScreenUse();
  DumpFrameIfAsked(screenWidth, screenHeight);
  const HWND hwnd = WindowOf(backEnd->window);
  const HDC deviceContext = GetDC(hwnd);
  SwapBuffers(deviceContext);
  ReleaseDC(hwnd, deviceContext);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FramePresented(framePeriod, [this] { PumpMessages(); });

  const double waitStart = ReadClock();
  double now = waitStart;
  // The window's messages keep flowing while the frame waits for its deadline.
  do {
    PumpMessages();
    now = ReadClock();
  } while (!(now > frameDeadline));
  frameDeadline = NextFrameDeadline(frameDeadline, framePeriod, now);
  return now - waitStart + 1.0;
}
