#include <cstdio>
#include <cstdlib>

#include "runtime/runtime_error.h"
#include "runtime/shell.h"

// Shared code is tested without a deliverable's shell: ending the program prints the error
// state and leaves with the error code as the exit status, so that death tests see both.
// Nothing here starts an engine or shows frames.
namespace {

[[noreturn]] void EndProgramForTests() {
  std::printf("EndProgram code %d line %d\n", static_cast<int>(gRuntimeError.errorCode),
              static_cast<int>(gRuntimeError.errorLine));
  std::fflush(stdout);
  std::_Exit(static_cast<int>(gRuntimeError.errorCode));
}

const bool gShellHandedOver = (UseShell({nullptr, nullptr, EndProgramForTests}), true);

}  // namespace
