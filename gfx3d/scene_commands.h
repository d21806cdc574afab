#pragma once
// The commands that draw in the 3D scene: objects, billboards, 3D text, the debug drawings, and
// the texture and viewport selections they use. Colours are 0xBBGGRR numbers.
#include "runtime/basic_string.h"

// The whole screen as the viewport.
void CmdViewportFullScreen();
// The first and second texture (sprite numbers, -1 none) of the objects drawn next.
void CmdSetTexture3D(double first, double second);
// Slot n at one frame, with the textures of CmdSetTexture3D.
void CmdDrawObject(double n, double frame);
// Slot n between frames a and b at factor (0: a, 1: b); a non-zero flag blends between the
// whole frames around that position.
void CmdDrawObjectAnimated(double n, double a, double b, double factor, double flag);
// The sprite as a camera-facing quad standing on (x, y, z), drawn from both sides.
void CmdDrawBillboard(double sprite, double x, double y, double z, double scale);
// Text of the current font centred on (x, y, z); size 0 prints it flat at the projected point.
void CmdPrintText3D(const BasicString& text, double x, double y, double z, double size);
// Red, green and blue axes 20 units long at the world point.
void CmdDrawAxes(double x, double y, double z);
// Width and size are kept within 1..512.
void CmdDrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2,
                   double width, double colour);
void CmdDrawDot3D(double x, double y, double z, double size, double colour);
