#include "devices/gl_drawing_edge.h"

#include "devices/desktop/gl_headers.h"

// The desktop's screen is OpenGL's alone.
void TakeGLTurn() {}

bool GLContextCurrent() { return wglGetCurrentContext() != nullptr; }

// The desktop's context keeps the 2D pixel space of the viewport for all its 2D drawing.
PolygonPixelSpace::PolygonPixelSpace(const OpenGLRainbows&) {}

PolygonPixelSpace::~PolygonPixelSpace() = default;
