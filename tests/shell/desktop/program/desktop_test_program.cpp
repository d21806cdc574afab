// A desktop program for the tests of start-up, frames and program end. Its first word picks the
// main routine; "debug" among the words turns the debug setting on:
//   plain          the main routine returns at once
//   trace          prints every device call as "[trace] <call>", then returns
//   frames <n>     shows n frames, each cleared to a colour of its own; prints for each
//                  "[frame] <i> <colour> <drawn> <shown>", the colour of every pixel (or
//                  "mixed") of the frame read back before it is shown and of what the window
//                  shows after the frame step, then "[frames] <n> in <ms> ms, period <ms>"
//   run            shows frames until the window is closed
//   alt-f4         at source line 7, presses left Alt and F4 itself, then shows frames
//   no-screen      the window class is taken before start-up, so the screen cannot open
//   log-at-open    the screen's opening writes "OpenGL Software Emulation" to the error log, as
//                  it does on a driver that only emulates OpenGL (this display's does not)
//   unclosed <f>   writes the line "kept" to file f on channel 3 and returns without closing it
//   break          breaks into a debugger twice (254, then 42) between frames
#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "devices/desktop/error_log.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "files/channel_commands.h"
#include "runtime/call_trace.h"
#include "runtime/engine_lifecycle.h"
#include "runtime/program_strings.h"
#include "runtime/runtime_error.h"
#include "runtime/show_frame.h"
#include "runtime/system_commands.h"
#include "tests/support/program_words.h"
#include "tests/devices/desktop/frame_pixels.h"

namespace {

ProgramWords gWords;

const std::string& Word(size_t index) { return gWords[index]; }

void PrintTrace(const char* call) {
  std::printf("[trace] %s\n", call);
  std::fflush(stdout);
}

// Frame i's colour 0xBBGGRR: every frame differs from the one before.
uint32_t FrameColour(int i) { return 0x204080u + uint32_t(i) * 0x030507u; }

void ShowColouredFrames(int count) {
  const double start = gRainbows->ReadClock();
  for (int i = 0; i < count; ++i) {
    const uint32_t colour = FrameColour(i);
    glClearColor((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                 ((colour >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int width = gRainbows->screenWidth;
    const int height = gRainbows->screenHeight;
    const FramePixels drawn = ReadFramePixels(0, 0, width, height);
    CmdShowFrame();
    const FramePixels shown = ReadShownPixels(gRainbows->backEnd->window, width, height);
    std::printf("[frame] %d %06X %s %s\n", i, unsigned(colour),
                drawn.UniformColourText().c_str(), shown.UniformColourText().c_str());
  }
  std::printf("[frames] %d in %.1f ms, period %.6f\n", count, gRainbows->ReadClock() - start,
              gRainbows->framePeriod);
}

void PressAltF4() {
  INPUT keys[2] = {};
  for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = VK_MENU;
  keys[1].ki.wVk = VK_F4;
  SendInput(2, keys, sizeof(INPUT));
}

// Takes the engine's window class first, so that the engine cannot register it.
void TakeWindowClass() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = OpenGLRainbows::kWindowClassName;
  RegisterClassA(&windowClass);
}

HHOOK gWindowCreationHook = nullptr;

// Writes the line when the screen's window is made, in the middle of the screen's opening.
LRESULT CALLBACK WriteLogLineAtScreenWindow(int code, WPARAM wparam, LPARAM lparam) {
  char className[32] = {};
  if (code == HCBT_CREATEWND &&
      GetClassNameA(reinterpret_cast<HWND>(wparam), className, sizeof className) > 0 &&
      std::string(className) == OpenGLRainbows::kWindowClassName) {
    AppendErrorLog("OpenGL Software Emulation");
    UnhookWindowsHookEx(gWindowCreationHook);
    gWindowCreationHook = nullptr;
    return 0;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

double TestMain() {
  std::puts("[main routine]");
  std::fflush(stdout);
  const std::string& mode = Word(0);
  if (mode == "frames") ShowColouredFrames(std::stoi(Word(1)));
  if (mode == "unclosed") {
    CmdChannelOpen(3, BasicString(Word(1).c_str()), 0);
    CmdChannelWriteLine(3, BasicString("kept"));
  }
  if (mode == "run") {
    for (;;) CmdShowFrame();
  }
  if (mode == "break") {
    CmdDebugBreak(254);
    CmdShowFrame();
    CmdDebugBreak(42);
  }
  if (mode == "alt-f4") {
    SetSourcePosition(0, 7);
    PressAltF4();
    for (;;) CmdShowFrame();
  }
  return 0;
}

}  // namespace

int RunProgram(void* instance, void* reserved, const char* commandLine, int reserved2) {
  gWords = ProgramWords(commandLine);
  if (Word(0) == "trace") SetCallTraceRecorder(PrintTrace);
  if (Word(0) == "no-screen") TakeWindowClass();
  if (Word(0) == "log-at-open") {
    gWindowCreationHook =
        SetWindowsHookExA(WH_CBT, WriteLogLineAtScreenWindow, nullptr, GetCurrentThreadId());
  }
  const ProgramDescription program = {
      ProjectSettings{320, 240, 60, 0, 0, gWords.Has("debug") ? 1 : 0, 0},
      "Desktop test",
      TestMain,
  };
  RunProgramWith(program, instance, reserved, commandLine, reserved2);
}
