#pragma once

#include "runtime/basic_string.h"

// The platform and system commands that each build defines for itself (the shared ones are in
// runtime/platform_commands.h). The handheld's are in runtime/handheld/system_commands.cpp.

// The platform fact for the key, which is first changed to upper case in place (a to z only):
// "" gives the system's name ("LINUX" on the handheld), "GLEXT:<name>" "1" when an OpenGL
// entry point of that name exists, else "0" (the handheld's OpenGL has none), "ID" the
// device's identifier, "DEVICE" "GP2X" on the handheld, "TIME" the local time; any other key
// "NO_DATA".
BasicString CmdSystemQuery(BasicString& key);

// Sets function to the address of the named function in a library of the library table, or
// to null. The library name is changed to lower case in place. The handheld never loads a
// library, so the table stays empty; with the debug setting on a library that is not there
// is reported as "Failed to load: <name>" on standard output, without a line end.
void CmdBindLibraryFunction(BasicString& library, const BasicString& function, void*& address);

// Runs the command through the shell with the screen in windowed mode (full screen is
// restored afterwards). With wait 0 the shell starts the whole command in the background and
// the call returns at once; " &" is then appended to the command argument itself. status is
// the system call's raw wait status; the result is always 1. The third argument is the
// desktop's and is not used on the handheld.
double CmdRunShellCommand(BasicString& command, double wait, double unused, double& status);

// Sleeps ms milliseconds; ms is an unsigned integer by the build's rule.
void CmdSleepMs(double ms);

// The text and a line end on standard output (the debug setting changes only the route).
void CmdDebugOutput(const BasicString& text);

// Nothing on the handheld, which has no debugger channel.
void CmdDebugBreak(double number);
