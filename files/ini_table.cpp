#include "files/ini_table.h"

#include "runtime/call_trace.h"

void SaveIniTableAtExit() { TraceCall("SaveIniTableAtExit"); }
