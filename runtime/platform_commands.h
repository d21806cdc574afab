#pragma once

#include <ctime>

#include "runtime/basic_string.h"

// The platform and system commands that both builds share. Each build adds its own platform
// query, library binding, shell command, sleep and debug channel.

// Writes the text to standard output; no line end is added.
void CmdPrintStdout(const BasicString& text);

// A copy of the process's arguments, each followed by one blank.
BasicString CmdGetCommandLine();

// The inactive desktop window pauses the program while the flag is not 0.
void CmdSetAutoPause(double flag);

// The program's window; null on the handheld, which has none.
void* GetMainWindow();

// The platform query's key prefix that asks whether an OpenGL entry point exists.
inline constexpr const char* kGlExtensionKeyPrefix = "GLEXT:";
inline constexpr int kGlExtensionKeyPrefixLength = 6;

// The platform query's "TIME" answer for a local time: year-month-day, then hours, minutes
// and seconds each two characters wide with a leading blank below 10 ("2006-3-7  9: 5: 3").
BasicString PlatformTimeText(const std::tm& time);
