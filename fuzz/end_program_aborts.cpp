// The fuzz targets run shared code without a deliverable's shell. Where no input may end the
// program, ending it is a finding: the fuzzer stops on it.
#include <cstdlib>

#include "runtime/runtime_error.h"

void EndProgram() { std::abort(); }
