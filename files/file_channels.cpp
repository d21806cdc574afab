#include "files/file_channels.h"

#include "runtime/call_trace.h"

void CloseFileChannelsAtExit() { TraceCall("CloseFileChannelsAtExit"); }
