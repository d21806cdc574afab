#pragma once

// Starts the handheld's menu program in place of this process: first from the program's
// directory (which becomes the current directory), then from "/usr/gp2x". Returns only when
// none could be started.
void StartMenuProgram();

// Replaces the process with the program at path, whose argument list is `argument` alone.
// When the file can be run, what the exit handlers would save is saved first and standard
// output is flushed. Returns when the program could not be started.
void ReplaceProcess(const char* path, const char* argument);
