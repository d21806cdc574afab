#pragma once
// Each build's edge of drawing through the OpenGL context (devices/handheld/gl_drawing_edge.cpp,
// devices/desktop/gl_drawing_edge.cpp): where the two builds differ, and nothing else.
class OpenGLRainbows;

// Before GL draws: the handheld's 2D drawing is the processor's and the blitter's, so GL
// takes its turn on the back buffer (devices/handheld/gl_context.h); the desktop draws
// everything through GL and has nothing to do.
void TakeGLTurn();
// Whether a GL context is current. Without one no GL object exists to release.
bool GLContextCurrent();

// A 2D polygon's drawing space while it lives: one unit a pixel from the viewport's top-left
// corner, y downwards, without depth test, face culling or lighting. The desktop's context
// holds that state for all its 2D drawing already. The handheld keeps none of its own (its 2D
// drawing is the blitter's, and GL keeps the last scene's settings), so there a polygon drawn
// outside 3D sets the space up and puts the 3D settings back afterwards.
class PolygonPixelSpace {
 public:
  explicit PolygonPixelSpace(const OpenGLRainbows& device);
  ~PolygonPixelSpace();
  PolygonPixelSpace(const PolygonPixelSpace&) = delete;
  PolygonPixelSpace& operator=(const PolygonPixelSpace&) = delete;

 private:
  bool pushed_ = false;
};
