#pragma once

// The handheld's end of a program (EndProgram itself is declared in runtime_error.h): it
// releases the engine, reports the error position when debugging, and starts the handheld's
// menu program in place of this one; only when no menu program starts does it exit, with
// status 0.

// Registers the exit handler that runs the same end when the process leaves some other way.
// The run from the exit handler reports and returns; it never calls exit() again.
void RegisterEndProgramAtExit();
