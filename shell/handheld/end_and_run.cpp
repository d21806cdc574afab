/*
 * Releases the engine, runs the exit-handler saves and hands the process to path; if that fails,
 * it reports the failure and ends.
 */
#include <cstdio>

#include "runtime/engine_lifecycle.h"
#include "shell/handheld/end_program.h"
#include "shell/handheld/menu_program.h"
#include "runtime/runtime_error.h"

void EndAndRunProgram(const BasicString& path) {
  ShutdownEngine();
  RunExitHandlerSaves();
  ReplaceProcess(path.CStr(), path.CStr());
  std::printf("failed to call: %s\n", path.CStr());
  CmdEndProgram();
}
