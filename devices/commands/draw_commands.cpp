#include "devices/commands/draw_commands.h"

#include <GL/gl.h>

#include <cmath>

#include "devices/commands/draw_command_args.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "devices/handheld/video_driver.h"

using draw_args::Integer;

namespace {

constexpr int kBackground = 0;

// The low 16 bits of value as a signed 16-bit number.
int Signed16(int32_t value) {
  const int low = int(uint32_t(value) & 0xFFFF);
  return low >= 0x8000 ? low - 0x10000 : low;
}

// The blend factor of a non-zero x: trunc(x * 255) taken as a 16-bit value, kept at least 1
// away from 0 so that the smallest blend still blends; the video driver limits it to
// -255..255. The factor is a float like every factor of the drawing commands, and so is the
// product.
int BlendFactorOf(float x) {
  int factor = Signed16(NumberToInt32(x * 255.0f));
  if (x < 0 && factor > -1) factor = -1;
  if (x > 0 && factor < 1) factor = 1;
  return factor;
}

}  // namespace

void CmdLoadBackground(const BasicString& fileName) {
  BasicString path;
  if (draw_args::ResolveMediaName(fileName, &path) &&
      gRainbows->LoadScreen(kBackground, path.CStr()) != 0) {
    gRainbows->DrawScreen(kBackground);
    return;
  }
  CmdClearBackground();
}

void CmdClearBackground() {
  gRainbows->FreeScreen(kBackground);
  gVideo.Clear();
}

void CmdGrabBackground() { gRainbows->GrabScreen(kBackground); }

void CmdSaveScreenshot(const BasicString& fileName) {
  gRainbows->SaveScreenshot(fileName.CStr());
}

void CmdGetScreenSize(double* width, double* height) {
  *width = gRainbows->screenWidth;
  *height = gRainbows->screenHeight;
}

void CmdSetViewport(double x, double y, double width, double height) {
  gRainbows->SetViewport(Integer(x), Integer(y), Integer(width), Integer(height));
}

void CmdSetFrameRateLimit(double framesPerSecond) {
  gRainbows->SetFrameRateLimit(Integer(framesPerSecond));
}

double CmdIsFullscreen() { return gRainbows->fullScreen != 0 ? 1 : 0; }

void CmdSetColourKey(double colour) { gRainbows->SetColourKey(draw_args::Colour(colour)); }

void CmdSetBlendFactor(double factor) {
  const float x = draw_args::Coordinate(factor);
  gVideo.SetBlend(x == 0 ? 0 : BlendFactorOf(x));
  const float alpha = x == 0 ? 1.0f : std::fmin(std::fabs(x), 1.0f);
  gRainbows->globalAlpha = alpha;
  glColor4f(alpha, alpha, alpha, alpha);
}

void CmdCreateOffscreen(double screen, double sprite, double width, double height) {
  gRainbows->CreateOffscreen(Integer(screen), Integer(sprite), Integer(width), Integer(height));
}

void CmdSelectDrawScreen(double screen) {
  const int32_t n = Integer(screen);
  if (n < 0) {
    gRainbows->EndScreenUse();
  } else {
    gRainbows->SelectDrawScreen(n);
  }
}
