#pragma once

// The handheld's end of a program (EndProgram itself is declared in runtime_error.h): it
// releases the engine, reports the error position when debugging, and starts the handheld's
// menu program in place of this one; only when no menu program starts does it exit, with
// status 0.

// Registers the exit handler that runs the same end when the process leaves some other way.
// The run from the exit handler reports and returns; it never calls exit() again.
void RegisterEndProgramAtExit();

// What the exit handlers save: the INI table, the file channels (closed) and the line-file
// cache, in the order the handlers run. Every way out of the program runs it before leaving,
// since a replaced process, or one that leaves from inside its exit handlers, never reaches
// those handlers; a second run finds nothing left to do.
void RunExitHandlerSaves();
