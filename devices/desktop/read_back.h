#pragma once
// Reading pixels of the frame buffer back to the processor.
#include <cstdint>

// Reads the rectangle with lower left corner (x, y) in GL's window coordinates into pixels,
// rows tightly packed (a tightly sized buffer would otherwise be overrun by the default row
// alignment), bottom row first. format is a GL pixel format of unsigned bytes.
void ReadFrameBytes(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t format,
                     void* pixels);

// Reads level 0 of the bound 2D texture into pixels, rows tightly packed, bottom row first.
void ReadBoundTexture(uint32_t format, void* pixels);
