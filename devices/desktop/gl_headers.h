#pragma once
// The system's OpenGL headers for the desktop back end: OpenGL 1.1 with the extension names
// (after Windows' own header, which gl.h needs), and the WGL extension names.
#include "devices/gl_api.h"

#include <GL/wglext.h>
