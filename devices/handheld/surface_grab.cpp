/*
 * Copies back buffer pixels into a picture: GrabScreen takes a rectangle relative to the viewport,
 * CopyScreen the whole view. Both read through BackBufferToRead, which calls CleanDataCache after
 * BackBufferForProcessor. GrabScreen fills the cut-off part with the key and sets hasKey whenever
 * any pixel equals it.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/pixel_view.h"
#include "devices/handheld/surface565.h"

namespace {

// The back buffer, ready for the processor to read: OpenGL's pixels and the blitter's are in
// memory.
PixelView BackBufferToRead() {
  const PixelView view = BackBufferForProcessor();
  CleanDataCache();
  return view;
}

bool RowHasKey(const uint16_t* row, int32_t count, uint16_t key) {
  bool found = false;
  // No early exit, so the loop can run as vector code.
  for (int32_t i = 0; i < count; ++i) found |= row[i] == key;
  return found;
}

}  // namespace

void Surface565::GrabScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colourKey) {
  // Set before Free, which keeps the key value; it is needed for the fill and the test below.
  key = rgb565::FromColour(colourKey);
  Free();
  // Reversed corners give the same size; the difference of two 32-bit values always fits 64 bits.
  const int64_t grabWidth = std::llabs(int64_t(x2) - x1);
  const int64_t grabHeight = std::llabs(int64_t(y2) - y1);
  const PixelView screen = BackBufferToRead();
  // The rectangle always extends right and down from (x1, y1), whichever corner is smaller.
  const Placement place = PlaceInClip(x1, y1, grabWidth, grabHeight, screen.clip);
  if (place.Empty()) {
    // Nothing of the rectangle in the viewport: the picture keeps its size, with no pixels to
    // draw.
    width = int32_t(std::min<int64_t>(grabWidth, INT32_MAX));
    height = int32_t(std::min<int64_t>(grabHeight, INT32_MAX));
    return;
  }
  if (!Allocate(grabWidth, grabHeight)) return;
  // Only when part was cut off is the whole picture first filled with the key, leaving that part
  // transparent.
  if (place.width != width || place.height != height) {
    for (int64_t i = 0, n = int64_t(width) * height; i < n; ++i) pixels[i] = key;
    hasKey = true;
  }
  for (int32_t row = 0; row < place.height; ++row) {
    const uint16_t* source = screen.Row(place.y + row) + place.x;
    // Grabbing at x = -5 with the clip at 0 puts the first copied column at picture column 5.
    uint16_t* dest = pixels + int64_t(place.sourceY + row) * width + place.sourceX;
    std::memcpy(dest, source, size_t(place.width) * sizeof(uint16_t));
    // A copied pixel that equals the key would be skipped by blits, so hasKey records it.
    hasKey |= RowHasKey(source, place.width, key);
  }
}

void Surface565::CopyScreen() {
  const PixelView screen = BackBufferToRead();
  // Without a back buffer the size is 0, Allocate fails without a message and the picture stays
  // empty.
  if (!Allocate(screen.width, screen.height)) return;
  for (int32_t row = 0; row < height; ++row) {
    std::memcpy(pixels + int64_t(row) * width, screen.Row(row), size_t(width) * sizeof(uint16_t));
  }
  // Cleared even if some pixel equals the key, so blits copy every pixel.
  hasKey = false;
}
