#pragma once

#include "runtime/basic_string.h"
#include "runtime/project_settings.h"

// How a program runs: static set-up -> main (or WinMain) -> RunProgram -> InitEngine -> the
// program's main routine -> EndProgram (runtime_error.h), which never returns.

// A program's main routine (GameMain for the game). Its result is not read.
using ProgramMainRoutine = double (*)();

// What a program's generated start routine compiles in.
struct ProgramDescription {
  ProjectSettings settings;
  const char* title;
  ProgramMainRoutine mainRoutine;
};

// The generated start routine of a program; each program defines it. The process entry calls
// it with the command line; it never returns in practice.
int RunProgram(void* instance, void* reserved, const char* commandLine, int reserved2);

// The body every start routine shares: stores the command line and the settings, starts the
// engine, clears the error state, runs the main routine and ends the program.
[[noreturn]] void RunProgramWith(const ProgramDescription& program, void* instance,
                                 void* reserved, const char* commandLine, int reserved2);

// The shell's start-up (runtime/shell.h). Creates and opens every device; when the screen
// cannot be opened it stops there, creating nothing else. Returns 0 either way (nobody reads
// it), so a caller tells the two apart by the device globals. The command line is not used.
int InitEngine(void* instance, void* reserved, const char* commandLine, int reserved2,
               const char* title);

// Releases every device the engine created; a second call releases nothing more.
void ShutdownEngine();

// Ends the engine and replaces the process with the program at path; when that cannot be
// started it reports so and ends the program normally.
[[noreturn]] void EndAndRunProgram(const BasicString& path);
