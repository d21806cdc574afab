// The desktop device's tables, clock and lifetime.
#include "devices/desktop/open_gl_rainbows.h"

#include "devices/desktop/gl_headers.h"
// The system's millisecond time, after windows.h.
#include <mmsystem.h>

#include "devices/desktop/run_hooks.h"
#include "devices/frame_pacing.h"
#include "runtime/call_trace.h"

OpenGLRainbows* gRainbows = nullptr;

namespace {

constexpr int kVertexListGrowStep = 128;
constexpr int kVertexListFirstCapacity = 512;

}  // namespace

OpenGLRainbows::OpenGLRainbows()
    : vertexList(kVertexListGrowStep, kVertexListFirstCapacity),
      firstTextureNames(kSpriteCount, 0),
      secondTextureNames(kSpriteCount, 0),
      textureWidths(kSpriteCount, -1),
      textureHeights(kSpriteCount, -1),
      pictureWidths(kSpriteCount, 0),
      pictureHeights(kSpriteCount, 0),
      alphaMasks(kSpriteCount) {
  TraceCall("OpenGLRainbows::OpenGLRainbows");
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    useCounter = 1;
    counterFrequency = double(frequency.QuadPart);
  }
  frameDeadline = ReadClock();
}

OpenGLRainbows::~OpenGLRainbows() {
  TraceCall("OpenGLRainbows::~OpenGLRainbows");
  EndScreenUse();
  for (OffscreenTarget& target : offscreenTargets) target.Release();
  CloseWindow();
  if (glContext != nullptr) {
    wglDeleteContext(static_cast<HGLRC>(glContext));
    glContext = nullptr;
  }
  vertexList.Free();
}

double OpenGLRainbows::ReadClock() const {
  if (VirtualClockInUse()) return ReadVirtualClock();
  if (useCounter == 0) return double(timeGetTime());
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return double(count.QuadPart) * 1000.0 / counterFrequency;
}

void OpenGLRainbows::SetFrameRateLimit(int framesPerSecond) {
  framePeriod = FramePeriodFor(framesPerSecond);
}

void OpenGLRainbows::ResizeScreen(int width, int height) {
  screenWidth = width;
  screenHeight = height;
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

void OpenGLRainbows::ResetSprite(int sprite) {
  const size_t n = size_t(sprite);
  for (uint32_t* name : {&firstTextureNames[n], &secondTextureNames[n]}) {
    if (*name != 0 && glReady != 0) glDeleteTextures(1, name);
    *name = 0;
  }
  textureWidths[n] = -1;
  textureHeights[n] = -1;
  pictureWidths[n] = 0;
  pictureHeights[n] = 0;
  alphaMasks[n].reset();
}

void OpenGLRainbows::DeleteSprite(int sprite) {
  if (IsSprite(sprite)) ResetSprite(sprite);
}

void OpenGLRainbows::FreeScreen(int screen) {
  TraceCallf("OpenGLRainbows::FreeScreen %d", screen);
  if (screen >= 0 && screen < kScreenCount) screens[screen].Clear(glReady != 0);
}

void OpenGLRainbows::FreeAll() {
  for (int sprite = 0; sprite < kSpriteCount; ++sprite) ResetSprite(sprite);
  for (int screen = 0; screen < kScreenCount; ++screen) FreeScreen(screen);
}
