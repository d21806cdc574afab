#include "devices/handheld/colour565.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "devices/handheld/video_driver.h"
#include "runtime/number_convert.h"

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
