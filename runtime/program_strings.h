#pragma once

#include "runtime/basic_string.h"

// The process arguments, each followed by one blank (the last one too).
extern BasicString gCommandLine;
// The program's title, set by start-up.
extern BasicString gWindowCaption;

// argv[0] .. argv[argc - 1], each followed by one blank.
BasicString BuildCommandLine(int argc, const char* const* argv);
