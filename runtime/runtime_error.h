#pragma once

// The error that ends a program, and where the generated code was when it happened.
// Runtime errors are not exceptions: a failing command records its code here and then ends
// the program through EndProgram.
struct RuntimeErrorState {
  double errorCode = 0;
  double errorLine = 0;
  double position = 0;
  double currentLine = 0;
};

extern RuntimeErrorState gRuntimeError;

enum RuntimeErrorCode {
  kErrorNormalEnd = 0,
  kErrorFileAccess = 3,
  kErrorBadChannelOrMemory = 7,
  kErrorSubscript = 9,
};

// Records code with the current line as the error line. The caller ends the program next.
void SetRuntimeError(double code);

// Records the position within the current line and the current line, for the end report.
void SetSourcePosition(double position, double line);

// Start of a program: current line, error line and error code back to 0 (the position stays).
void ClearRuntimeErrorForStart();

// Ends the program: shuts the engine down, reports and leaves the process. Never returns.
// The shell's end (runtime/shell.h).
[[noreturn]] void EndProgram();

// Records code as the error at the current line and ends the program.
[[noreturn]] void RaiseRuntimeError(double code);

// The dialect's end command: a normal end (error code 0) at the current line.
[[noreturn]] void CmdEndProgram();
