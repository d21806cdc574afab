// The desktop's end of a program: shutdown, the end report in the error log, and leaving the
// process through the C runtime's exit, so that the exit handlers save the INI table, the
// line cache and the file channels as on the handheld.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/engine_lifecycle.h"
#include "runtime/number_convert.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_error.h"
#include "devices/desktop/error_log.h"
#include "shell/desktop/shell_operations.h"

namespace {

bool gEndStepsDone = false;
bool gLeaving = false;

void LogReportNumber(double value) {
  char line[16];
  std::snprintf(line, sizeof line, "%d", NumberToInt32(value));
  AppendErrorLog(line);
}

void ReportEndPosition() {
  if (gProjectSettings.debug == 0) return;
  AppendErrorLog("-End On Line");
  LogReportNumber(gRuntimeError.errorCode);
  LogReportNumber(gRuntimeError.errorLine - 1);
  LogReportNumber(gRuntimeError.currentLine);
  LogReportNumber(gRuntimeError.position);
}

[[noreturn]] void LeaveProcess() {
  PostQuitMessage(0);
  InvalidateRect(nullptr, nullptr, TRUE);
  // An error raised by an exit handler ends here again; a second exit() would be undefined.
  if (gLeaving) std::_Exit(0);
  gLeaving = true;
  std::exit(0);
}

}  // namespace

void desktop_shell::EndProgram() {
  // The end steps run once: an error raised while ending goes straight on to leaving.
  if (!gEndStepsDone) {
    gEndStepsDone = true;
    ShutdownEngine();
    ReportEndPosition();
  }
  LeaveProcess();
}

void EndAndRunProgram(const BasicString& path) {
  ShutdownEngine();
  std::string commandLine(path.CStr());  // the system may write into it
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started = {};
  if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                     nullptr, nullptr, &startup, &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  LeaveProcess();
}
