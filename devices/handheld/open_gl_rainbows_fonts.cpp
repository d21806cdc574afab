/*
 * Routes the device's font calls to the back end's bitmap font slots. Each call finds its slot
 * through backEnd->Font, which is null outside 0..kFontCount - 1; for such a number a call does
 * nothing, answers 0, or reports a size of 0, 0.
 */
#include "devices/builtin_font_image.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/rgba_image.h"
#include "runtime/call_trace.h"
#include "runtime/number_convert.h"

int OpenGLRainbows::LoadFont(int font, const char* fileName) {
  TraceCallf("OpenGLRainbows::LoadFont %d %s", font, fileName);
  BitmapFont* target = backEnd->Font(font);
  // Fonts load against fontColourKey, which SetColourKey keeps equal to the sprites' colour key.
  return target != nullptr ? target->Load(fileName, fontColourKey) : 0;
}

void OpenGLRainbows::LoadBuiltinFont(int font) {
  TraceCallf("OpenGLRainbows::LoadBuiltinFont %d", font);
  BitmapFont* target = backEnd->Font(font);
  if (target == nullptr) return;
  RGBAImage image;
  if (BuildBuiltinFontImage(image)) {
    target->Build(image);
  } else {
    target->Free();
  }
}

void OpenGLRainbows::PrintText(int font, const char* text, float x, float y) {
  TraceCallf("OpenGLRainbows::PrintText %d %s %g %g", font, text, double(x), double(y));
  if (const BitmapFont* source = backEnd->Font(font)) {
    // Both positions are converted to whole pixels with saturation.
    source->Print(text, NumberToInt32(x), NumberToInt32(y));
  }
}

void OpenGLRainbows::GetFontSize(int font, int* characterWidth, int* characterHeight) const {
  const BitmapFont* source = backEnd->Font(font);
  *characterWidth = source != nullptr ? source->characterWidth : 0;
  *characterHeight = source != nullptr ? source->characterHeight : 0;
}
