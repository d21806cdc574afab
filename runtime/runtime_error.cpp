/*
 * Keeps the one error record. SetSourcePosition tracks the current line, and SetRuntimeError
 * copies that line as the error line, so the position must be set before an error is raised.
 */
#include "runtime/runtime_error.h"

RuntimeErrorState gRuntimeError;

void SetRuntimeError(double code) {
  gRuntimeError.errorCode = code;
  gRuntimeError.errorLine = gRuntimeError.currentLine;
}

void SetSourcePosition(double position, double line) {
  gRuntimeError.position = position;
  gRuntimeError.currentLine = line;
}

void ClearRuntimeErrorForStart() {
  gRuntimeError.currentLine = 0;
  gRuntimeError.errorLine = 0;
  gRuntimeError.errorCode = 0;
}

void RaiseRuntimeError(double code) {
  SetRuntimeError(code);
  EndProgram();
}

void CmdEndProgram() { RaiseRuntimeError(kErrorNormalEnd); }
