// The desktop's own system commands; the platform query, library binding and process start
// are the platform services beside this file, and the debug output is the devices'
// (devices/desktop/debug_output.cpp).
#include "runtime/system_commands.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "devices/input_device.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/number_convert.h"
#include "shell/desktop/desktop_shell.h"

void CmdSleepMs(double ms) { Sleep(NumberToUInt32(ms)); }

// Stops in an attached debugger with "BP" and the number in hexadecimal. The window is hidden
// so that the debugger can be seen, and the program goes on unpaused with fresh input once the
// debugger lets it go, so the keys used in the debugger do not count as the game's.
void CmdDebugBreak(double number) {
  if (!IsDebuggerPresent()) return;
  char message[16];
  std::snprintf(message, sizeof message, "BP%x", static_cast<uint32_t>(NumberToInt32(number)));
  if (gRainbows != nullptr) gRainbows->HideWindow();
  OutputDebugStringA(message);
  gPaused = 0;
  if (gInput != nullptr) {
    gInput->Poll();
    gInput->newFrame = 1;
  }
}
