/*
 * Keeps one process-wide recorder pointer that every report reads; with none installed, a report
 * returns after that test and formats nothing.
 */
#include "runtime/call_trace.h"

#include <cstdarg>
#include <cstdio>

namespace {
CallTraceRecorder gRecorder = nullptr;
}

void SetCallTraceRecorder(CallTraceRecorder recorder) { gRecorder = recorder; }

void TraceCall(const char* call) {
  if (gRecorder != nullptr) gRecorder(call);
}

void TraceCallf(const char* format, ...) {
  if (gRecorder == nullptr) return;
  // Longer reports are cut to 255 bytes by vsnprintf.
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  gRecorder(text);
}
