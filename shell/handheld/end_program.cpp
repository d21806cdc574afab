#include "shell/handheld/end_program.h"

#include <cstdio>
#include <cstdlib>

#include "files/file_channels.h"
#include "files/ini_table.h"
#include "files/line_file_cache.h"
#include "runtime/engine_lifecycle.h"
#include "shell/handheld/menu_program.h"
#include "runtime/number_convert.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "shell/handheld/shell_operations.h"

namespace {

bool gEndStepsRunning = false;
bool gExitStarted = false;

void PrintReportNumber(double value) { std::printf("%d\n", NumberToInt32(value)); }

void ReportEndPosition() {
  if (gProjectSettings.debug == 0) return;
  std::puts("-End On Line");
  PrintReportNumber(gRuntimeError.errorCode);
  PrintReportNumber(gRuntimeError.errorLine - 1);
  PrintReportNumber(gRuntimeError.currentLine);
  PrintReportNumber(gRuntimeError.position);
}

// Returns only when no menu program could be started. The saves come before the menu's
// change of directory, so files named relative to the program's current directory are
// written where they were read.
void RunEndSteps() {
  gEndStepsRunning = true;
  ShutdownEngine();
  ReportEndPosition();
  RunExitHandlerSaves();
  StartMenuProgram();
  gEndStepsRunning = false;
}

void EndProgramAtExit() {
  gExitStarted = true;
  if (!gEndStepsRunning) RunEndSteps();  // else exit() came from within the end steps
}

}  // namespace

void RunExitHandlerSaves() {
  SaveIniTableAtExit();
  CloseFileChannelsAtExit();
  FlushLineFileCacheAtExit();
}

void RegisterEndProgramAtExit() {
  static const bool registered = std::atexit(EndProgramAtExit) == 0;
  (void)registered;
}

void handheld_shell::EndProgram() {
  // An error raised by the end steps themselves goes straight on to leaving.
  if (!gEndStepsRunning) RunEndSteps();
  std::puts("exit");
  std::fflush(stdout);
  // Inside the exit handlers a second exit() is undefined: leave at once. The handlers not
  // yet run are skipped, but the end steps above have saved what they would save.
  if (gExitStarted) std::_Exit(0);
  gExitStarted = true;
  std::exit(0);
}
