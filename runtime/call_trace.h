#pragma once

// Start-up, the frame step and shutdown drive the devices in a fixed order. Each device
// operation on that path reports itself here, so that a tracing run of a program can show the
// order it really happened in. Without a recorder a report costs one test of a pointer.
using CallTraceRecorder = void (*)(const char* call);

// Installs the recorder (null removes it).
void SetCallTraceRecorder(CallTraceRecorder recorder);

void TraceCall(const char* call);
// printf-style; the text is only formatted while a recorder is installed.
void TraceCallf(const char* format, ...) __attribute__((format(printf, 1, 2)));
