#pragma once

#include "runtime/basic_string.h"

// Cuts the path before its last '/' or '\', looked for from the end down to index 1: a path
// without a separator, or with its only one at index 0, stays whole.
void CutAtLastSeparator(BasicString* path);
