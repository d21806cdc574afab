// The fuzz targets run shared code without a deliverable's shell. Where no input may end the
// program, ending it is a finding: the fuzzer stops on it.
#include <cstdlib>

#include "runtime/shell.h"

namespace {
[[noreturn]] void EndProgramByAborting() { std::abort(); }
const bool gShellHandedOver = (UseShell({nullptr, nullptr, EndProgramByAborting}), true);
}  // namespace
