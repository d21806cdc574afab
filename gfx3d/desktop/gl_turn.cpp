#include "gfx3d/gl_api.h"

// The desktop's screen is OpenGL's alone.
void TakeGLTurn() {}

bool GLContextCurrent() { return wglGetCurrentContext() != nullptr; }
