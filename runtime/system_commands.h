#pragma once

#include "runtime/basic_string.h"

// The platform and system commands that each build defines for itself (the shared ones are in
// runtime/platform_commands.h). The handheld's are all in shell/handheld/system_commands.cpp.
// The desktop's are its shell's platform services: CmdSystemQuery in
// shell/desktop/platform_query.cpp, CmdBindLibraryFunction in library_binding.cpp,
// CmdRunShellCommand in process_start.cpp, CmdSleepMs and CmdDebugBreak in system_commands.cpp;
// but CmdDebugOutput is in devices/desktop/debug_output.cpp, below the shell, because the
// desktop devices' message sink (LogMessage) writes to the debugger through it.

// The platform fact for the key, which is first changed to upper case in place (a to z only):
// "" gives the system's name ("LINUX" on the handheld, "WIN32" on the desktop), "GLEXT:<name>"
// "1" when the OpenGL entry point of that name (as written, before the upper-casing) exists,
// else "0" (the handheld's OpenGL has none), "ID" the device's identifier, "DEVICE" "GP2X" on
// the handheld and "DESKTOP" on the desktop, "TIME" the local time; any other key "NO_DATA".
BasicString CmdSystemQuery(BasicString& key);

// Sets function to the address of the named function in a library of the library table, or
// to null. The library name is changed to lower case in place. The handheld never loads a
// library, so the table stays empty; with the debug setting on a library that is not there
// is reported as "Failed to load: <name>" on standard output, without a line end. The desktop
// loads a library that is not in the table yet, from the program's folder or the system
// folder only; one that cannot be loaded is reported the same way to an attached debugger.
void CmdBindLibraryFunction(BasicString& library, const BasicString& function, void*& address);

// Handheld: runs the command through the shell with the screen in windowed mode (full screen
// is restored afterwards). With wait 0 the shell starts the whole command in the background
// and the call returns at once; " &" is then appended to the command argument itself. status
// is the system call's raw wait status; the result is always 1. show is not used.
// Desktop: starts the command line as a program, its window shown (show not 0) or hidden; with
// wait not 0 waits for its end, and status is its exit code (else 0). 1 when it was started,
// else 0.
double CmdRunShellCommand(BasicString& command, double wait, double show, double& status);

// Sleeps ms milliseconds; ms is an unsigned integer by the build's rule.
void CmdSleepMs(double ms);

// Handheld: the text and a line end on standard output (the debug setting changes only the
// route). Desktop: "TX" and the text to an attached debugger; nothing without one.
void CmdDebugOutput(const BasicString& text);

// Nothing on the handheld, which has no debugger channel. On the desktop with a debugger
// attached: the window is hidden, "BP" and the number in hexadecimal go to the debugger, and
// the program goes on with fresh input when the debugger lets it.
void CmdDebugBreak(double number);
