#pragma once

// Starts the handheld's menu program in place of this process: first from the program's
// directory (which becomes the current directory), then from "/usr/gp2x". Returns only when
// none could be started.
void StartMenuProgram();

// Replaces the process with the program at path, whose argument list is `argument` alone.
// When the file can be run, standard output is flushed first. Returns when the program could
// not be started. The exit handlers do not run in a replaced process: callers save first
// (RunExitHandlerSaves).
void ReplaceProcess(const char* path, const char* argument);
