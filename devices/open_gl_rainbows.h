#pragma once
// The 2D screen device (gRainbows) that the 2D commands, the input commands' text entry, the
// frame step and the 3D engine draw through. Both builds implement the same operations under
// the same names, each in its own back end:
//   handheld: devices/handheld/open_gl_rainbows.h, RGB565 surfaces drawn by the video driver;
//   desktop:  desktop_gl/open_gl_rainbows.h, a Win32 window with an OpenGL context.
// Shared code includes this header and uses only what both offer: the operations of the
// interface, the constants of the slot tables, IsSprite, and the fields screenWidth,
// screenHeight, fullScreen, colourKey, globalAlpha, pictureWidths, pictureHeights and
// firstTextureNames.
#if defined(SKARNFELD_TARGET_DESKTOP)
#include "devices/desktop/open_gl_rainbows.h"
#else
#include "devices/handheld/open_gl_rainbows.h"
#endif
