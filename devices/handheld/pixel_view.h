#pragma once
// A 16-bit drawing destination for the software drawing paths: rows of RGB565 pixels, the
// clip rectangle (the 2D viewport) inside them and the blend factor in force.
#include <cstdint>

struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct PixelView {
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;  // pixels from one row to the next
  int32_t width = 0;
  int32_t height = 0;
  PixelRect clip;  // drawing is placed at its origin and cut at its edges
  int32_t blendFactor = 0;

  uint16_t* Row(int32_t y) const { return pixels + int64_t(y) * pitch; }
};

// The visible part of a width x height picture placed at (x, y) relative to the clip origin:
// the first visible source column and row, where it lands (view coordinates) and its size.
// Sums are formed in 64 bits, so any placement is safe.
struct Placement {
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
};

Placement PlaceInClip(int64_t x, int64_t y, int64_t width, int64_t height, const PixelRect& clip);

// The clip rectangle cut at the view's edges, so that a stale or oversized viewport never
// reaches outside the pixels.
PixelRect ClipInsideView(const PixelRect& clip, int32_t viewWidth, int32_t viewHeight);

// The back buffer of the video driver with its clip rectangle and blend factor.
PixelView BackBufferView();

// The same, once the processor may touch the pixels: OpenGL's drawing is in memory and the
// blitter has finished writing.
PixelView BackBufferForProcessor();
