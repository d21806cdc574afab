/*
 * Writes each object file report line to standard output, ending it with a newline.
 */
#include <cstdio>

#include "gfx3d/object_file_io.h"

void ReportObjectFileLine(const char* line) { std::printf("%s\n", line); }
