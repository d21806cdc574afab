#include <GL/gl.h>

#include <cmath>

#include "devices/handheld/colour565.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/handheld/video_driver.h"
#include "runtime/number_convert.h"

namespace {

// The low 16 bits of value as a signed 16-bit number.
int Signed16(int32_t value) {
  const int low = int(uint32_t(value) & 0xFFFF);
  return low >= 0x8000 ? low - 0x10000 : low;
}

// The video driver's blend factor of a non-zero x: trunc(x * 255) taken as a 16-bit value,
// kept at least 1 away from 0 so that the smallest blend still blends; the video driver
// limits it to -255..255. The product is a float like the factor.
int BlendFactorOf(float x) {
  int factor = Signed16(NumberToInt32(x * 255.0f));
  if (x < 0 && factor > -1) factor = -1;
  if (x > 0 && factor < 1) factor = 1;
  return factor;
}

}  // namespace

void OpenGLRainbows::FillRect(float x, float y, float width, float height, int32_t colour) {
  // A negative size reaches back from the given edge, which stays inside the rectangle.
  if (width < 0) {
    x = x + width + 1;
    width = -width;
  }
  if (height < 0) {
    y = y + height + 1;
    height = -height;
  }
  gVideo.FillRect(NumberToInt32(x), NumberToInt32(y), NumberToInt32(width),
                  NumberToInt32(height), rgb565::FromColour(colour));
}

void OpenGLRainbows::DrawLine(float x1, float y1, float x2, float y2, int32_t colour) {
  gVideo.DrawLine(NumberToInt32(x1), NumberToInt32(y1), NumberToInt32(x2), NumberToInt32(y2),
                  rgb565::FromColour(colour));
}

void OpenGLRainbows::SetPixel(float x, float y, int32_t colour) {
  gVideo.PlotPixel(NumberToInt32(x), NumberToInt32(y), rgb565::FromColour(colour));
}

int32_t OpenGLRainbows::GetPixel(int x, int y) { return rgb565::ToColour(gVideo.ReadPixel(x, y)); }

void OpenGLRainbows::SetColourKey(int32_t colour) {
  colourKey = colour;
  fontColourKey = colour;
}

void OpenGLRainbows::ClearBackBuffer() { gVideo.Clear(); }

void OpenGLRainbows::SetBlendFactor(float factor) {
  gVideo.SetBlend(factor == 0 ? 0 : BlendFactorOf(factor));
  globalAlpha = factor == 0 ? 1.0f : std::fmin(std::fabs(factor), 1.0f);
  glColor4f(globalAlpha, globalAlpha, globalAlpha, globalAlpha);
}
