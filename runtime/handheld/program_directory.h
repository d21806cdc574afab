#pragma once

#include "runtime/basic_string.h"

// The directory that holds the running executable, without a trailing separator; empty when
// it cannot be found. The environment variable "_" names it when it resolves to the very file
// this process runs; otherwise the process's own "/proc/<pid>/exe" link does, and that lookup
// is reported on standard output.
void FindProgramDirectory(BasicString* directory);

// Cuts the path before its last '/' or '\', looked for from the end down to index 1: a path
// without a separator, or with its only one at index 0, stays whole.
void CutAtLastSeparator(BasicString* path);

// Changes the current directory and reports it as chdir("<directory>") = 1 (or 0 on failure).
bool ChangeDirectoryReported(const char* directory);
