#pragma once

#include <cstdio>

// Opens a file like fopen, for a file system whose names are case-sensitive while programs name
// their files in any letter case: when the exact name does not open for reading, the last
// component of the name is looked up in its directory without regard to ASCII letter case.
// Files opened for writing or appending are never searched. Prints its diagnostic lines on
// standard output; returns null when nothing opens.
FILE* fopen_case(const char* name, const char* mode);
