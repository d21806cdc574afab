#include "devices/handheld/colour565.h"
#include "devices/handheld/gl_context.h"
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
  const int64_t screenX = int64_t(NumberToInt32(x)) + gVideo.clipX;
  const int64_t screenY = int64_t(NumberToInt32(y)) + gVideo.clipY;
  if (gVideo.backBuffer == nullptr || screenX < 0 || screenY < 0 || screenX >= gVideo.width ||
      screenY >= gVideo.height) {
    return;
  }
  BeginCPUDrawing();
  gVideo.WaitBlitterIdle();
  uint16_t* pixel = gVideo.backBuffer + screenY * (kBackBufferPitch / 2) + screenX;
  gVideo.blend(pixel, rgb565::FromColour(colour));
}

int32_t OpenGLRainbows::GetPixel(int x, int y) { return rgb565::ToColour(gVideo.ReadPixel(x, y)); }

void OpenGLRainbows::SetColourKey(int32_t colour) {
  colourKey = colour;
  fontColourKey = colour;
}
