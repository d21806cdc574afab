// The desktop device's tables, clock and lifetime.
#include "devices/desktop/open_gl_rainbows_back_end.h"

#include "devices/desktop/gl_headers.h"
// The system's millisecond time, after windows.h.
#include <mmsystem.h>

#include "devices/desktop/run_hooks.h"
#include "devices/frame_pacing.h"
#include "runtime/call_trace.h"

// The device the engine draws through; null until one is assigned.
OpenGLRainbows* gRainbows = nullptr;

namespace {

constexpr int kVertexListGrowStep = 128;
constexpr int kVertexListFirstCapacity = 512;

}  // namespace

// One alpha mask slot per sprite, each empty until a collision test caches that sprite's mask.
OpenGLRainbows::BackEnd::BackEnd() : alphaMasks(kSpriteCount) {}

// Each per-sprite table starts as "no sprite" (texture names 0, texture sizes -1, picture sizes
// 0), the same values ResetSprite restores.
OpenGLRainbows::OpenGLRainbows()
    : vertexList(kVertexListGrowStep, kVertexListFirstCapacity),
      firstTextureNames(kSpriteCount, 0),
      secondTextureNames(kSpriteCount, 0),
      textureWidths(kSpriteCount, -1),
      textureHeights(kSpriteCount, -1),
      pictureWidths(kSpriteCount, 0),
      pictureHeights(kSpriteCount, 0),
      backEnd(std::make_unique<BackEnd>()) {
  TraceCall("OpenGLRainbows::OpenGLRainbows");
  LARGE_INTEGER frequency;
  // The counter is used only when its frequency is known and positive, which also keeps ReadClock
  // from dividing by zero; otherwise the clock stays on the system's millisecond time.
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    backEnd->useCounter = 1;
    backEnd->counterFrequency = double(frequency.QuadPart);
  }
  // Read only after the clock source is chosen, because ReadClock depends on that choice.
  frameDeadline = ReadClock();
}

OpenGLRainbows::~OpenGLRainbows() {
  TraceCall("OpenGLRainbows::~OpenGLRainbows");
  // Off-screen drawing ends before its targets are released, and CloseWindow deletes textures
  // while the context still exists; only then is the kept context deleted.
  EndScreenUse();
  for (OffscreenTarget& target : offscreenTargets) target.Release();
  CloseWindow();
  if (backEnd->glContext != nullptr) {
    wglDeleteContext(static_cast<HGLRC>(backEnd->glContext));
    backEnd->glContext = nullptr;
  }
  vertexList.Free();
}

double OpenGLRainbows::ReadClock() const {
  if (VirtualClockInUse()) return ReadVirtualClock();
  if (backEnd->useCounter == 0) return double(timeGetTime());
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  // Counts become milliseconds: with 10,000,000 counts a second, a count of 25,000,000 reads as
  // 2500 ms.
  return double(count.QuadPart) * 1000.0 / backEnd->counterFrequency;
}

void OpenGLRainbows::SetFrameRateLimit(int framesPerSecond) {
  framePeriod = FramePeriodFor(framesPerSecond);
}

void OpenGLRainbows::ResizeScreen(int width, int height) {
  screenWidth = width;
  screenHeight = height;
  // Zero sizes stand for the whole screen, so the viewport follows the new size.
  SetViewport(0, 0, 0, 0);
}

void OpenGLRainbows::SetColourKey(int32_t colour) {
  colourKey = colour;
  fontColourKey = colour;
}

void OpenGLRainbows::GetSpriteSize(int sprite, int* width, int* height) const {
  *width = IsSprite(sprite) ? pictureWidths[size_t(sprite)] : 0;
  *height = IsSprite(sprite) ? pictureHeights[size_t(sprite)] : 0;
}

void ResetSprite(OpenGLRainbows& device, int sprite) {
  const size_t n = size_t(sprite);
  // Texture names are deleted in GL only while initialised; either way they are zeroed.
  for (uint32_t* name : {&device.firstTextureNames[n], &device.secondTextureNames[n]}) {
    if (*name != 0 && device.initialised != 0) glDeleteTextures(1, name);
    *name = 0;
  }
  device.textureWidths[n] = -1;
  device.textureHeights[n] = -1;
  device.pictureWidths[n] = 0;
  device.pictureHeights[n] = 0;
  // Dropping the cached mask makes the next collision test read the picture again.
  device.backEnd->alphaMasks[n].reset();
}

void OpenGLRainbows::DeleteSprite(int sprite) {
  if (IsSprite(sprite)) ResetSprite(*this, sprite);
}

void OpenGLRainbows::FreeScreen(int screen) {
  TraceCallf("OpenGLRainbows::FreeScreen %d", screen);
  // Screen numbers outside the table are ignored.
  if (screen >= 0 && screen < kScreenCount) backEnd->screens[screen].Clear(initialised != 0);
}

void OpenGLRainbows::FreeAll() {
  // Fonts are the top 32 sprites, so they are reset here too.
  for (int sprite = 0; sprite < kSpriteCount; ++sprite) ResetSprite(*this, sprite);
  for (int screen = 0; screen < kScreenCount; ++screen) FreeScreen(screen);
}
