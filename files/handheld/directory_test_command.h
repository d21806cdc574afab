#pragma once

#include "runtime/basic_string.h"

// The handheld's test for a directory (the desktop has no such command): 1 when the path's
// status can be read and it is a directory, else 0.
double CmdIsDirectory(const BasicString& path);
