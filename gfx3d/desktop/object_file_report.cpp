#include "gfx3d/object_file_io.h"
#include "devices/desktop/error_log.h"

// The desktop program has no console: its object file lines go to the error log.
void ReportObjectFileLine(const char* line) { AppendErrorLog(line); }
