// Rectangles, lines and single pixels: untextured GL primitives in the primitive colour, and
// reading one pixel back.
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/read_back.h"

namespace {

// The GL colour of a 2D primitive: the colour weighted by the global alpha, alpha 0 for the
// colour key.
void SetPrimitiveColour(const OpenGLRainbows& device, int32_t colour) {
  const float a = device.globalAlpha;
  const auto weighted = [a](int32_t value) { return GLubyte(int(a * float(value & 0xFF))); };
  glColor4ub(weighted(colour), weighted(colour >> 8), weighted(colour >> 16),
             colour == device.colourKey ? GLubyte(0) : weighted(0xFF));
}

// Draws one primitive of the 2D shapes at pixel centres, untextured, without alpha test.
void DrawShape(OpenGLRainbows& device, uint32_t mode, const float* xy, int corners,
               int32_t colour) {
  glDisable(GL_ALPHA_TEST);
  SetPrimitiveColour(device, colour);
  device.BindSpriteTexture(-1, -1, 0, nullptr);
  // Integer coordinates then hit the centres of pixels.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glTranslatef(0.375f, 0.375f, 0.0f);
  glBegin(GLenum(mode));
  for (int i = 0; i < corners; ++i) glVertex2f(xy[2 * i], xy[2 * i + 1]);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const float a = device.globalAlpha;
  glColor4f(a, a, a, a);
  glEnable(GL_ALPHA_TEST);
}

}  // namespace

void OpenGLRainbows::FillRect(float x, float y, float width, float height, int32_t colour) {
  if (width < 0) {
    x += width + 1;
    width = -width;
  }
  if (height < 0) {
    y += height + 1;
    height = -height;
  }
  const float corners[] = {x, y + height, x + width, y + height, x + width, y, x, y};
  DrawShape(*this, GL_QUADS, corners, 4, colour);
}

void OpenGLRainbows::DrawLine(float x1, float y1, float x2, float y2, int32_t colour) {
  const float ends[] = {x1, y1, x2, y2};
  DrawShape(*this, GL_LINES, ends, 2, colour);
  // GL leaves a line's last pixel out; the end point is always drawn.
  DrawShape(*this, GL_POINTS, ends + 2, 1, colour);
}

void OpenGLRainbows::SetPixel(float x, float y, int32_t colour) {
  const float point[] = {x, y};
  DrawShape(*this, GL_POINTS, point, 1, colour);
}

int32_t OpenGLRainbows::GetPixel(int x, int y) {
  uint8_t rgb[3] = {0, 0, 0};
  glReadBuffer(GL_BACK);
  ReadFrameBytes(x, screenHeight - 1 - y, 1, 1, GL_RGB, rgb);
  return int32_t(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
}
