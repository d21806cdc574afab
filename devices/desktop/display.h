#pragma once
// Small helpers of the desktop device over the system's window and display functions.
#include "devices/desktop/gl_headers.h"

// The device keeps its window as an opaque pointer.
inline HWND WindowOf(void* window) { return static_cast<HWND>(window); }

// The bits per pixel of the display's current mode.
int DisplayBitsPerPixel();
