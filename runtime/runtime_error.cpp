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

void RaiseRuntimeError(double code) {
  SetRuntimeError(code);
  EndProgram();
}
