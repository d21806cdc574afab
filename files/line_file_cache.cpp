#include "files/line_file_cache.h"

#include "runtime/call_trace.h"

void FlushLineFileCacheAtExit() { TraceCall("FlushLineFileCacheAtExit"); }
