#pragma once

#include "runtime/basic_string.h"

// The directory that holds the running executable, without a trailing separator; empty when
// it cannot be found. The environment variable "_" names it when it resolves to the very file
// this process runs; otherwise the process's own "/proc/<pid>/exe" link does, and that lookup
// is reported on standard output.
void FindProgramDirectory(BasicString* directory);

// Changes the current directory and reports it as chdir("<directory>") = 1 (or 0 on failure).
bool ChangeDirectoryReported(const char* directory);
