/*
 * Connects the shared drawing code to the handheld's GL context. TakeGLTurn hands the back buffer
 * to GL. For its lifetime, PolygonPixelSpace sets up a projection in viewport pixels with the
 * origin at the top left, and it restores the earlier matrices and state when destroyed.
 */
#include "devices/gl_drawing_edge.h"

#include <GL/gl.h>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"

void TakeGLTurn() { BeginGLDrawing(); }

bool GLContextCurrent() { return HasGLContext(); }

PolygonPixelSpace::PolygonPixelSpace(const OpenGLRainbows& device) {
  // In 3D mode the scene's own matrices stay and nothing is pushed, so the destructor must not
  // pop.
  if (device.backEnd->in3D) return;
  pushed_ = true;
  glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  // GL counts rows from the bottom of the screen.
  glViewport(device.viewportX, device.screenHeight - device.viewportY - device.viewportHeight,
             device.viewportWidth, device.viewportHeight);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Top and bottom are swapped so that y grows downward: y 0 lands on the viewport's top row.
  glOrtho(0, device.viewportWidth, device.viewportHeight, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

PolygonPixelSpace::~PolygonPixelSpace() {
  if (!pushed_) return;
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}
