#include "devices/handheld/open_gl_rainbows.h"

#include <sys/time.h>

#include "runtime/call_trace.h"

namespace {
// The built-in font picture is a 16 x 8 grid of 8 x 8 glyphs.
constexpr int16_t kBuiltinFontCharacterSize = 8;
}  // namespace

OpenGLRainbows* gRainbows = nullptr;

OpenGLRainbows::OpenGLRainbows() { TraceCall("OpenGLRainbows::OpenGLRainbows"); }

OpenGLRainbows::~OpenGLRainbows() { TraceCall("OpenGLRainbows::~OpenGLRainbows"); }

int OpenGLRainbows::OpenScreen(void* /*instance*/, int width, int height, int depth,
                               int framesPerSecond, int multisamples, int /*fullScreen*/) {
  TraceCallf("OpenGLRainbows::OpenScreen %d %d %d %d %d", width, height, depth,
             framesPerSecond, multisamples);
  framePeriod = framesPerSecond > 0 ? 1000.0 / framesPerSecond : 2.0;
  screenWidth = width;
  screenHeight = height;
  colourDepth = depth;
  multisampleCount = multisamples;
  fullScreen = 0;
  frameDeadline = ReadClock();
  viewportX = 0;
  viewportY = 0;
  viewportWidth = width;
  viewportHeight = height;
  initialised = 1;
  return 1;
}

int OpenGLRainbows::SetFullscreen() {
  TraceCall("OpenGLRainbows::SetFullscreen");
  fullScreen = 1;
  return 1;
}

int OpenGLRainbows::SetWindowed() {
  TraceCall("OpenGLRainbows::SetWindowed");
  fullScreen = 0;
  return 1;
}

double OpenGLRainbows::PresentFrame() {
  TraceCall("OpenGLRainbows::PresentFrame");
  return 1.0;
}

void OpenGLRainbows::SetViewport(int x, int y, int width, int height) {
  TraceCallf("OpenGLRainbows::SetViewport %d %d %d %d", x, y, width, height);
  viewportX = x;
  viewportY = y;
  viewportWidth = width > 0 ? width : screenWidth;
  viewportHeight = height > 0 ? height : screenHeight;
}

void OpenGLRainbows::DrawScreen(int screen) {
  TraceCallf("OpenGLRainbows::DrawScreen %d", screen);
}

void OpenGLRainbows::FreeScreen(int screen) {
  TraceCallf("OpenGLRainbows::FreeScreen %d", screen);
}

int OpenGLRainbows::LoadFont(int font, const char* fileName) {
  TraceCallf("OpenGLRainbows::LoadFont %d %s", font, fileName);
  fonts_[font] = FontSize{};
  return 0;
}

void OpenGLRainbows::LoadBuiltinFont(int font) {
  TraceCallf("OpenGLRainbows::LoadBuiltinFont %d", font);
  fonts_[font] = FontSize{kBuiltinFontCharacterSize, kBuiltinFontCharacterSize};
}

void OpenGLRainbows::PrintText(int font, const char* text, float x, float y) {
  TraceCallf("OpenGLRainbows::PrintText %d %s %g %g", font, text, static_cast<double>(x),
             static_cast<double>(y));
}

void OpenGLRainbows::GetFontSize(int font, int* characterWidth, int* characterHeight) const {
  *characterWidth = fonts_[font].width;
  *characterHeight = fonts_[font].height;
}

double OpenGLRainbows::ReadClock() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_usec) / 1000.0;
}
