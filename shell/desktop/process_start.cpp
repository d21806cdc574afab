// Starting a program from the desktop build (CmdRunShellCommand, runtime/system_commands.h).
#include <windows.h>

#include <string>

#include "runtime/system_commands.h"

namespace {

// Waits for the process to end and gives its exit code. The end is taken from the process
// handle, not from the code: a program may itself exit with STILL_ACTIVE's value (259).
double WaitForExitCode(HANDLE process) {
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return 0;
  return static_cast<double>(code);
}

}  // namespace

double CmdRunShellCommand(BasicString& command, double wait, double show, double& exitCode) {
  exitCode = 0;
  std::string commandLine(command.CStr());  // the call may write into its command line
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show != 0 ? SW_SHOWNORMAL : SW_HIDE;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &started)) {
    return 0;
  }
  CloseHandle(started.hThread);
  if (wait != 0) exitCode = WaitForExitCode(started.hProcess);
  CloseHandle(started.hProcess);
  return 1;
}
