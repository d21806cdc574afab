// The 2D GL state of the desktop's screen: viewport, projection, blending and clearing.
#include <cmath>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "runtime/call_trace.h"

namespace {

// The alpha test draws only texels whose alpha is above 0.15: an alpha byte of 38 (about 0.149)
// draws nothing, and 39 (about 0.153) is drawn.
constexpr GLfloat kAlphaTestThreshold = 0.15f;

// GL capabilities that 2D drawing never uses.
constexpr GLenum kOffIn2D[] = {
    GL_DITHER,       GL_FOG,          GL_LINE_SMOOTH,    GL_POINT_SMOOTH,
    GL_POLYGON_SMOOTH, GL_STENCIL_TEST, GL_POLYGON_OFFSET_POINT, GL_COLOR_MATERIAL,
    GL_AUTO_NORMAL,  GL_NORMALIZE,    GL_LIGHTING,
};

}  // namespace

// A non-positive width or height falls back to the whole screen. Besides the viewport, this resets
// the projection, the modelview and the fixed 2D state.
void OpenGLRainbows::SetViewport(int x, int y, int width, int height) {
  TraceCallf("OpenGLRainbows::SetViewport %d %d %d %d", x, y, width, height);
  if (width <= 0 || height <= 0) {
    width = screenWidth;
    height = screenHeight;
  }
  viewportX = x;
  viewportY = y;
  viewportWidth = width;
  viewportHeight = height;
  // GL counts rows from the bottom.
  glViewport(x, screenHeight - height - y, width, height);
  // One unit per pixel, y downward.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top is 0 and bottom is height, so one unit is one pixel with y growing downward: in a 640x480
  // viewport, (0, 0) is the top left corner.
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, kAlphaTestThreshold);
  // This replaces the colour SetBlendFactor set, but globalAlpha and the blend mode keep their
  // values.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glShadeModel(GL_FLAT);
  for (GLenum capability : kOffIn2D) glDisable(capability);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
}

void OpenGLRainbows::ClearBackBuffer() { glClear(GL_COLOR_BUFFER_BIT); }

void OpenGLRainbows::SetBlendFactor(float factor) {
  if (factor == 0) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    if (factor > 0) {
      glBlendFunc(GL_ONE, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
  }
  globalAlpha = factor == 0 ? 1.0f : std::fmin(std::fabs(factor), 1.0f);
  glColor4f(globalAlpha, globalAlpha, globalAlpha, globalAlpha);
}
