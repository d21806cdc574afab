#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

// The dialect's 2D commands: they convert their arguments and call the 2D device gRainbows.

// The font of the text commands, 0 to 31.
extern int32_t gCurrentFont;

// Frees the background screen 0 and clears the back buffer.
void CmdClearBackground();
void CmdGetScreenSize(double* width, double* height);
// Loads the font file into the slot (limited to 0..31), which becomes current; the built-in
// font goes there when the file cannot be loaded.
void CmdLoadFont(const BasicString& fileName, double font);
// Character size of the current font.
void CmdGetFontSize(double* width, double* height);
void CmdPrintText(const BasicString& text, double x, double y);
