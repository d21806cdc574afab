#include "runtime/engine_lifecycle.h"
#include "runtime/program_strings.h"

// The process entry of the handheld program: the command line, then the program's start
// routine, which never returns.
int main(int argc, char** argv) {
  gCommandLine = BuildCommandLine(argc, argv);
  RunProgram(nullptr, nullptr, gCommandLine.CStr(), 0);
  return 0;
}
