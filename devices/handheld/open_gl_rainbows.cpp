/*
 * Implements the screen device's start-up, frame pacing, viewport and clock for the handheld,
 * along with the back end's slot lookups. OpenScreen records the requested mode, opens the video
 * driver, notes which OpenGL extensions are offered and sets a whole-screen viewport. PresentFrame
 * ends screen use, flips, lays screen 0 (or a cleared back buffer) under the next frame, then
 * busy-waits for the frame deadline. The deadline and ReadClock share one millisecond clock, whose
 * base ResetClock moves. SetViewport keeps the device's viewport and the video driver's clip
 * rectangle in step.
 */
#include "devices/handheld/open_gl_rainbows_back_end.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devices/frame_pacing.h"
#include "devices/framebuffer_entry_points.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_hw.h"
#include "runtime/call_trace.h"

// Null until the device is created.
OpenGLRainbows* gRainbows = nullptr;

namespace {

// The display mode the device asks the video driver for, and its flags (no rotation).
constexpr int kDisplayMode = 0;
constexpr int kDisplayFlags = 0;

// A null extension string offers nothing; otherwise any occurrence of the name in the string
// counts.
bool ExtensionOffered(const char* extensions, const char* name) {
  return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

}  // namespace

// Makes one empty picture for each sprite slot, and a separate table of font slots.
OpenGLRainbows::BackEnd::BackEnd() : sprites(kSpriteCount), fonts(new BitmapFont[kFontCount]) {}

// Each sprite starts as ResetSprite leaves it: no texture names, texture sizes of -1 and picture
// sizes of 0.
OpenGLRainbows::OpenGLRainbows()
    : firstTextureNames(kSpriteCount, 0),
      secondTextureNames(kSpriteCount, 0),
      textureWidths(kSpriteCount, -1),
      textureHeights(kSpriteCount, -1),
      pictureWidths(kSpriteCount, 0),
      pictureHeights(kSpriteCount, 0),
      backEnd(std::make_unique<BackEnd>()) {
  TraceCall("OpenGLRainbows::OpenGLRainbows");
}

OpenGLRainbows::~OpenGLRainbows() {
  TraceCall("OpenGLRainbows::~OpenGLRainbows");
  // Screen use ends first; then off-screen targets, every sprite slot, the screens, the fonts and
  // the vertex list are released.
  EndScreenUse();
  for (OffscreenTarget& target : offscreenTargets) target.Release();
  for (int sprite = 0; sprite < kSpriteCount; ++sprite) ResetSprite(*this, sprite);
  for (Surface565& screen : backEnd->screens) screen.Free();
  for (int font = 0; font < kFontCount; ++font) backEnd->fonts[font].Free();
  vertexList.Free();
}

int OpenGLRainbows::OpenScreen(void* /*instance*/, int width, int height, int depth,
                               int framesPerSecond, int multisamples, int /*fullScreen*/) {
  TraceCallf("OpenGLRainbows::OpenScreen %d %d %d %d %d", width, height, depth,
             framesPerSecond, multisamples);
  framePeriod = FramePeriodFor(framesPerSecond);
  screenWidth = width;
  screenHeight = height;
  colourDepth = depth;
  multisampleCount = multisamples;
  fullScreen = 0;
  gVideo.Open(kDisplayMode, width, height, kDisplayFlags);
  // The first deadline is the moment the screen opened, so the first PresentFrame waits only until
  // the clock passes it.
  frameDeadline = ReadClock();

  std::puts("Extensions");
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  backEnd->hasMultitexture = ExtensionOffered(extensions, "GL_ARB_multitexture");
  backEnd->hasFragmentPrograms = ExtensionOffered(extensions, "GL_ARB_fragment_program");
  LoadFramebufferEntryPoints(FindGLEntryPoint);

  // The whole screen becomes both the viewport and the video driver's clip rectangle.
  SetViewport(0, 0, width, height);
  initialised = 1;
  return 1;
}

// The handheld has no settings to apply, no messages to pump and no inactive state, so these three
// calls always answer 1.
int OpenGLRainbows::ApplyScreenSettings(int, int, int, int) { return 1; }

int OpenGLRainbows::PumpMessages() { return 1; }

int OpenGLRainbows::IsActive() { return 1; }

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

void OpenGLRainbows::ResizeScreen(int width, int height) {
  screenWidth = width;
  screenHeight = height;
  // The recorded size is the requested one, but the viewport covers what the video driver actually
  // opened.
  SetViewport(0, 0, gVideo.width, gVideo.height);
}

double OpenGLRainbows::PresentFrame() {
  TraceCall("OpenGLRainbows::PresentFrame");
  EndScreenUse();
  gVideo.Flip();
  // After the flip, screen 0's picture, or a clear when it has none, becomes the start of the next
  // frame.
  if (backEnd->screens[0].HasPixels()) {
    backEnd->screens[0].BlitToScreen();
  } else {
    gVideo.Clear();
  }

  const double waitStart = ReadClock();
  double now = waitStart;
  // Busy-wait: the frame must not start before its deadline.
  do {
    now = ReadClock();
  } while (!(now > frameDeadline));
  // The next deadline is derived from the old deadline, the period and the moment the wait ended.
  frameDeadline = NextFrameDeadline(frameDeadline, framePeriod, now);
  // Example: a wait from 1000.0 to 1012.5 ms returns 13.5.
  return now - waitStart + 1.0;
}

void OpenGLRainbows::SetViewport(int x, int y, int width, int height) {
  TraceCallf("OpenGLRainbows::SetViewport %d %d %d %d", x, y, width, height);
  // Any viewport change leaves 3D.
  backEnd->in3D = false;
  // Example: SetViewport(0, 0, 0, 0) gives a viewport of the whole recorded screen size.
  if (width <= 0 || height <= 0) {
    width = screenWidth;
    height = screenHeight;
  }
  viewportX = x;
  viewportY = y;
  viewportWidth = width;
  viewportHeight = height;

  // The clip rectangle starts on the screen and ends at its right and bottom edges; one that
  // would start beyond them is empty.
  const int32_t clipX = std::max(x, 0);
  const int32_t clipY = std::max(y, 0);
  gVideo.clipX = clipX;
  gVideo.clipY = clipY;
  // Example on a 320-wide screen: x 300 with width 100 gives clipX 300 and clipWidth 20, while x
  // 400 gives clipWidth 0, because the room left is clamped at 0.
  gVideo.clipWidth = int32_t(std::clamp<int64_t>(width, 0, std::max(screenWidth - clipX, 0)));
  gVideo.clipHeight = int32_t(std::clamp<int64_t>(height, 0, std::max(screenHeight - clipY, 0)));
}

void OpenGLRainbows::SetFrameRateLimit(int framesPerSecond) {
  framePeriod = FramePeriodFor(framesPerSecond);
}

// Gives milliseconds since the base ResetClock set, or since a zero base before that. The seconds
// and microseconds are subtracted separately, so a negative microsecond part is balanced by the
// seconds: a base of 10 s 900000 us and a time of 11 s 100000 us give 1000 - 800 = 200 ms.
double OpenGLRainbows::ReadClock() const {
  int32_t seconds = 0;
  int32_t microseconds = 0;
  gp2x::GetTimeOfDay(&seconds, &microseconds);
  return (double(seconds) - backEnd->clockBaseSeconds) * 1000.0 +
         (double(microseconds) - backEnd->clockBaseMicroseconds) / 1000.0;
}

// Moves the clock's zero to now. frameDeadline is not adjusted here, so it stays on the old scale.
void OpenGLRainbows::ResetClock() {
  gp2x::GetTimeOfDay(&backEnd->clockBaseSeconds, &backEnd->clockBaseMicroseconds);
}

void OpenGLRainbows::Enter3D() { backEnd->in3D = true; }

// Null for a number that IsSprite rejects.
Surface565* OpenGLRainbows::BackEnd::Sprite(int sprite) {
  return IsSprite(sprite) ? &sprites[size_t(sprite)] : nullptr;
}

const Surface565* OpenGLRainbows::BackEnd::Sprite(int sprite) const {
  return IsSprite(sprite) ? &sprites[size_t(sprite)] : nullptr;
}

// Only screens 0..kScreenCount - 1 exist; any other number gives null.
Surface565* OpenGLRainbows::BackEnd::Screen(int screen) {
  return screen >= 0 && screen < kScreenCount ? &screens[screen] : nullptr;
}

// Only fonts 0..kFontCount - 1 exist; any other number gives null.
BitmapFont* OpenGLRainbows::BackEnd::Font(int font) {
  return font >= 0 && font < kFontCount ? &fonts[font] : nullptr;
}

const BitmapFont* OpenGLRainbows::BackEnd::Font(int font) const {
  return font >= 0 && font < kFontCount ? &fonts[font] : nullptr;
}
