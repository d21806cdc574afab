#include <windows.h>

#include "runtime/engine_lifecycle.h"

// The process entry of the desktop program: the program's start routine with the command
// line as Windows passes it (not split into arguments) and the window's show flag; it never
// returns.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showFlag) {
  RunProgram(instance, previousInstance, commandLine, showFlag);
  return 0;
}
