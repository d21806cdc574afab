#include "runtime/shell.h"

#include <cstdlib>

#include "runtime/engine_lifecycle.h"
#include "runtime/runtime_error.h"
#include "runtime/show_frame.h"

namespace {
// Zero until handed over: it is written before main starts, whatever order the process's
// static set-up runs in.
Shell gShell = {};
}  // namespace

void UseShell(const Shell& shell) { gShell = shell; }

int InitEngine(void* instance, void* reserved, const char* commandLine, int reserved2,
               const char* title) {
  return gShell.initEngine(instance, reserved, commandLine, reserved2, title);
}

void CmdShowFrame() { gShell.showFrame(); }

void EndProgram() {
  gShell.endProgram();
  std::abort();  // a shell's end never comes back
}
