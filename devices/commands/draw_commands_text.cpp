/*
 * Text commands share the current font in gCurrentFont: loading or selecting a font sets it, and
 * printing and the size query read it. Every font number is truncated and clamped into the
 * device's font table first.
 */
#include <algorithm>

#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"

int32_t gCurrentFont = 0;

namespace {

// Font numbers of the commands stay inside the device's table.
int32_t LimitedFont(double font) {
  // Example: 40.7 truncates to 40 and is clamped down to kFontCount - 1; -3 becomes 0.
  return std::clamp(draw_args::Integer(font), 0, OpenGLRainbows::kFontCount - 1);
}

void PrintWithCurrentFont(const char* text, double x, double y) {
  gRainbows->PrintText(gCurrentFont, text, draw_args::Coordinate(x), draw_args::Coordinate(y));
}

}  // namespace

void CmdLoadFont(const BasicString& fileName, double font) {
  const int32_t slot = LimitedFont(font);
  // The slot becomes current before loading, so it stays current even when the built-in font
  // replaces a failed load.
  gCurrentFont = slot;
  BasicString path;
  if (!draw_args::ResolveMediaName(fileName, &path) ||
      gRainbows->LoadFont(slot, path.CStr()) == 0) {
    gRainbows->LoadBuiltinFont(slot);
  }
}

void CmdSelectFont(double font) { gCurrentFont = LimitedFont(font); }

void CmdGetFontSize(double* width, double* height) {
  int characterWidth = 0;
  int characterHeight = 0;
  gRainbows->GetFontSize(gCurrentFont, &characterWidth, &characterHeight);
  *width = characterWidth;
  *height = characterHeight;
}

void CmdPrintText(const BasicString& text, double x, double y) {
  PrintWithCurrentFont(text.CStr(), x, y);
}

void CmdPrintNumber(double number, double x, double y) {
  // The number is turned into text by BasicString's own number conversion.
  PrintWithCurrentFont(BasicString(number).CStr(), x, y);
}
