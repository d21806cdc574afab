#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

// The dialect's 2D drawing, picture, font and timer commands. Each converts its arguments and
// calls the 2D device gRainbows:
// - slots (sprites, screens, fonts, off-screen screens), integer positions and counts are
//   truncated toward zero to int32;
// - coordinates, sizes, angles and factors of the drawing operations become floats;
// - colours 0xBBGGRR are taken as unsigned 32-bit values.
// Media file names are resolved through the pack archive before the device opens them; the
// program's own string is left as it was. Slot numbers are the program's to keep in range,
// except fonts, which are limited to 0..31 here.

// ---- Fonts and text (draw_commands_text.cpp) ----------------------------------------------

// The font of the text commands, 0 to 31; 0 after start-up.
extern int32_t gCurrentFont;

// Loads the font file into the slot (limited to 0..31), which becomes current; the built-in
// font goes there when the file cannot be resolved or loaded.
void CmdLoadFont(const BasicString& fileName, double font);
// 31 and above select font 31, 0 and below font 0.
void CmdSelectFont(double font);
// Character size of the current font.
void CmdGetFontSize(double* width, double* height);
// Text with the current font, its top-left corner at (x, y).
void CmdPrintText(const BasicString& text, double x, double y);
// The number's text (10 significant digits) with the current font.
void CmdPrintNumber(double number, double x, double y);

// ---- Sprites (draw_commands_sprites.cpp) --------------------------------------------------

// Loads the picture file into the sprite with the current colour key. A name that does not
// resolve leaves the sprite deleted; the handheld build then prints "LOADSPRITE: failed to
// open file: <name>".
void CmdLoadSprite(const BasicString& fileName, double sprite);
// The same with the colour key 0x8000FF and no message; 1 when the sprite was loaded, else 0.
double CmdLoadSpriteDefaultKey(const BasicString& fileName, double sprite);
void CmdDrawSprite(double sprite, double x, double y);
void CmdDrawSpriteStretched(double sprite, double x, double y, double width, double height);
// Turned by angle degrees about the sprite's centre.
void CmdDrawSpriteRotated(double sprite, double x, double y, double angle);
void CmdDrawSpriteRotoZoom(double sprite, double x, double y, double angle, double zoom);
// Scaled by zoomX, zoomY about the centre of the sprite as DrawSprite would place it.
void CmdDrawSpriteZoomed(double sprite, double x, double y, double zoomX, double zoomY);
// The screen rectangle at (x, y) relative to the viewport becomes the sprite.
void CmdGrabSprite(double sprite, double x, double y, double width, double height);
// 1 when the sprites, placed at (x1, y1) and (x2, y2), share a non-transparent pixel, else 0.
double CmdSpriteCollision(double sprite1, double x1, double y1, double sprite2, double x2,
                          double y2);
// The sprite's picture size; 0, 0 for an empty sprite.
void CmdGetSpriteSize(double sprite, double* width, double* height);
// The sprite's first GL texture name; 0 for none.
double CmdGetSpriteTexture(double sprite);
// Writes the sprite as a 24-bit BMP under the name as given (not resolved).
void CmdSaveSprite(const BasicString& fileName, double sprite);

// ---- Background, screen and frame (draw_commands.cpp) -------------------------------------

// Loads the picture file as background screen 0 and draws it; when it cannot be resolved or
// loaded the background is freed and the back buffer cleared.
void CmdLoadBackground(const BasicString& fileName);
// Frees the background screen 0 and clears the back buffer.
void CmdClearBackground();
// The current screen becomes the background.
void CmdGrabBackground();
// Writes the screen as a 24-bit BMP under the name as given (not resolved).
void CmdSaveScreenshot(const BasicString& fileName);
void CmdGetScreenSize(double* width, double* height);
// Drawing is placed at (x, y) and clipped to width x height; a width or height of 0 or less
// stands for the whole screen. Per build: the desktop's first ends the 3D shadow pass
// (gfx3d/desktop/viewport_command.cpp).
void CmdSetViewport(double x, double y, double width, double height);
void CmdSetFrameRateLimit(double framesPerSecond);
// 1 in full-screen mode, else 0.
double CmdIsFullscreen();
// The colour that pictures loaded or grabbed from now on treat as transparent.
void CmdSetColourKey(double colour);
// 0: copy, alpha 1. Negative: blend by alpha |factor|; positive: add with weight factor
// (|factor| limited to 1). Every frame starts with copy and alpha 1 again.
void CmdSetBlendFactor(double factor);

// ---- Off-screen screens (draw_commands.cpp) -----------------------------------------------

// Off-screen screen n (0..31) of width x height, backed by the sprite.
void CmdCreateOffscreen(double screen, double sprite, double width, double height);
// Drawing goes into off-screen screen n; a negative number ends drawing into it.
void CmdSelectDrawScreen(double screen);

// ---- Pixels, lines, rectangles and polygons (draw_commands_shapes.cpp) --------------------

void CmdDrawLine(double x1, double y1, double x2, double y2, double colour);
void CmdSetPixel(double x, double y, double colour);
// The pixel's colour 0xBBGGRR (the low bits of each channel 0); 0 outside the screen.
double CmdGetPixel(double x, double y);
// A negative width or height reaches back from x or y.
void CmdFillRect(double x, double y, double width, double height, double colour);
// A polygon textured with the sprite's picture (-1: untextured), corners at whole pixels with
// texture coordinates in pixels of the picture; drawn as one triangle fan.
void CmdBeginPolygon(double sprite);
void CmdAddPolygonVertex(double x, double y, double u, double v, double colour);
void CmdEndPolygon();

// ---- Timers (draw_commands_timer.cpp) ------------------------------------------------------

// Milliseconds between the last two frame steps; at least 1 (never 0 or less).
double CmdFrameDuration();
// Milliseconds of the device clock since the end of start-up.
double CmdMillisecondsSinceStart();

// ---- Pictures (picture_commands.cpp) -------------------------------------------------------

// Cross-fades the screen to the picture file over 1.5 seconds of frames, after which it is the
// background. Nothing happens when the name does not resolve.
void CmdShowPictureFaded(const BasicString& fileName);
