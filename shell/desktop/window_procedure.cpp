/*
 * Routes the screen window's messages: close requests end the program, and activation changes set
 * gPaused, which the desktop frame step waits on while it is set.
 */
#include "shell/desktop/window_procedure.h"

#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "shell/desktop/desktop_shell.h"

namespace {

// WM_ACTIVATE: an inactive window pauses the program, unless debugging or auto-pause is off.
void FollowActivation(HWND window, WPARAM wparam) {
  // Returning here leaves gPaused and the caption as they are, so a debug run keeps going in the
  // background.
  if (gProjectSettings.debug != 0 || gAutoPause == 0) return;
  switch (LOWORD(wparam)) {
    case WA_INACTIVE:
      ShowCaption(window, true);
      gPaused = 1;
      break;
    case WA_ACTIVE:
    case WA_CLICKACTIVE:
      ShowCaption(window, false);
      gPaused = 0;
      break;
    default:
      break;
  }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // EndProgram does not return, so the close never reaches the default handling, which would
    // destroy the window.
    case WM_CLOSE:
      EndProgram();
    case WM_ERASEBKGND:
      return 1;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command, so they are masked off before comparing.
      switch (wparam & 0xFFF0) {
        case SC_SCREENSAVE:
        case SC_MONITORPOWER:
          return 0;  // held off while the program runs
        case SC_CLOSE:
          EndProgram();
        default:
          return DefWindowProcA(window, message, wparam, lparam);
      }
    case WM_ACTIVATE:
      FollowActivation(window, wparam);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}
