#pragma once
#include <windows.h>

#include "devices/gl_entry_point_lookup.h"

// A pixel format with the asked number of samples (24-bit colour, 8-bit alpha, 24-bit depth,
// 8-bit stencil, double-buffered, accelerated) for the device context, or fewer samples when
// the driver offers no such format: the count is halved until a format is found. 0 when there
// is none, or when the driver does not name "WGL_ARB_multisample" as a whole word. Needs a
// current GL context.
int ChooseMultisamplePixelFormat(HDC deviceContext, int samples);

// The same search with the driver's parts given: its WGL extension string (null: none) and
// its format choice (null: none). Asks for one format at a time and returns the first found.
using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);
int ChooseMultisampleFormatWith(HDC deviceContext, int samples, const char* wglExtensions,
                                ChoosePixelFormatArb choosePixelFormat);

// Whether the space-separated list names the extension as a whole word.
bool NamesExtension(const char* extensions, const char* name);
