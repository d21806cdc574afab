#include "runtime/engine_lifecycle.h"

#include "runtime/program_strings.h"
#include "runtime/runtime_error.h"

// Copies the command line into gCommandLine so that InitEngine gets that copy's text, clears the
// error state after start-up, then runs the main routine and ends.
void RunProgramWith(const ProgramDescription& program, void* instance, void* reserved,
                    const char* commandLine, int reserved2) {
  gCommandLine = commandLine;
  gProjectSettings = program.settings;
  InitEngine(instance, reserved, gCommandLine.CStr(), reserved2, program.title);
  ClearRuntimeErrorForStart();
  program.mainRoutine();
  EndProgram();
}
