#include "gfx3d/object_file_io.h"

// These lines belong in the desktop's error log, which comes with its shell; until then they
// are dropped.
void ReportObjectFileLine(const char*) {}
