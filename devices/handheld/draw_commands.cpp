/*
 * Carries out the dialect's 2D text and screen commands by converting their double arguments and
 * forwarding them to gRainbows. gCurrentFont, set by CmdLoadFont, chooses the font that the size
 * and print commands use.
 */
#include "devices/handheld/draw_commands.h"

#include <algorithm>

#include "devices/handheld/open_gl_rainbows.h"
#include "devices/handheld/video_driver.h"
#include "runtime/number_convert.h"

int32_t gCurrentFont = 0;

void CmdClearBackground() {
  gRainbows->FreeScreen(0);
  gVideo.Clear();
}

void CmdGetScreenSize(double* width, double* height) {
  *width = gRainbows->screenWidth;
  *height = gRainbows->screenHeight;
}

void CmdLoadFont(const BasicString& fileName, double font) {
  // Out-of-range numbers clamp to the nearest slot: 40 loads into slot 31 and -3 into slot 0.
  const int slot = std::clamp(NumberToInt32(font), 0, OpenGLRainbows::kFontCount - 1);
  gCurrentFont = slot;
  // An empty name skips the file and goes straight to the built-in font, as a failed load does.
  if (fileName.Length() == 0 || gRainbows->LoadFont(slot, fileName.CStr()) == 0) {
    gRainbows->LoadBuiltinFont(slot);
  }
}

void CmdGetFontSize(double* width, double* height) {
  int characterWidth = 0;
  int characterHeight = 0;
  gRainbows->GetFontSize(gCurrentFont, &characterWidth, &characterHeight);
  *width = characterWidth;
  *height = characterHeight;
}

void CmdPrintText(const BasicString& text, double x, double y) {
  gRainbows->PrintText(gCurrentFont, text.CStr(), static_cast<float>(x), static_cast<float>(y));
}
