#pragma once

#include <string>

// Starting this build's own programs from a test. The programs of a cross build may run here
// only through its emulator (the ARM build's under qemu-arm, which this machine's kernel does
// not call by itself), so a test that starts one names the emulator first.

// The shell words that start the program: its path in single quotes, after the emulator's
// words when the build has an emulator.
std::string ProgramCommand(const std::string& program);

// Death tests in the threadsafe style, which start the test program anew for each death test,
// through the emulator when the build has one. For fixtures whose threads would not survive
// the fork of the fast style.
void UseThreadsafeDeathTests();
