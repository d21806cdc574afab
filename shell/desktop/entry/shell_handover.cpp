#include "devices/desktop/screen_window_hooks.h"
#include "runtime/shell.h"
#include "shell/desktop/desktop_shell.h"
#include "shell/desktop/shell_operations.h"
#include "shell/desktop/window_procedure.h"

// Hands the desktop's operations to the engine, and its window procedure and window binding to
// the screen device, as the process starts: the process entry and every test program that runs
// on the whole engine link this in.
namespace {

bool HandOver() {
  UseShell({desktop_shell::InitEngine, desktop_shell::ShowFrame, desktop_shell::EndProgram});
  gScreenWindowHooks.procedure = MainWindowProc;
  gScreenWindowHooks.windowReplaced = BindDevicesToWindow;
  return true;
}

const bool gShellHandedOver = HandOver();

}  // namespace
