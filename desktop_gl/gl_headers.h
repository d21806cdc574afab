#pragma once
// The system's OpenGL headers for the desktop back end: Windows' own first, which gl.h needs,
// then OpenGL 1.1 with the extension and WGL extension names.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>
