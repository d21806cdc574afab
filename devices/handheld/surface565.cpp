/*
 * Manages an RGB565 picture's pixel block in upper memory: Allocate and Free are the only places
 * the block is taken or released, and the move operations hand the block and texture name over,
 * leaving the source empty. CopyFrom, Rotate90 and MakeMarker each rebuild the picture through
 * Allocate, so a failed allocation leaves it empty rather than half built.
 */
#include "devices/handheld/surface565.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "devices/handheld/upper_memory.h"
#include "devices/rgba_image.h"

// Members start at their defaults, so the Free inside the assignment releases nothing.
Surface565::Surface565(Surface565&& other) noexcept { *this = std::move(other); }

Surface565& Surface565::operator=(Surface565&& other) noexcept {
  if (this != &other) {
    Free();
    textureName = std::exchange(other.textureName, 0);
    width = std::exchange(other.width, 0);
    height = std::exchange(other.height, 0);
    pixels = std::exchange(other.pixels, nullptr);
    hasKey = std::exchange(other.hasKey, false);
    // The key value is copied, not reset: the moved-from picture keeps it, as Free does.
    key = other.key;
  }
  return *this;
}

void Surface565::Free() {
  if (pixels != nullptr) UpperFree(pixels);
  pixels = nullptr;
  width = height = 0;
  textureName = 0;
  hasKey = false;
}

bool Surface565::Allocate(int64_t newWidth, int64_t newHeight) {
  Free();
  if (newWidth <= 0 || newHeight <= 0) return false;
  // Both sides fit 32 bits, so the byte count fits 64; no block can exceed upper memory.
  const uint64_t bytes = uint64_t(newWidth) * uint64_t(newHeight) * sizeof(uint16_t);
  // Blocks larger than upper memory are refused without asking the allocator.
  void* block = bytes <= kUpperBytes ? UpperMalloc(size_t(bytes)) : nullptr;
  if (block == nullptr) {
    std::printf("Out of memory\n");
    return false;
  }
  pixels = static_cast<uint16_t*>(block);
  width = int32_t(newWidth);
  height = int32_t(newHeight);
  return true;
}

void Surface565::CopyFrom(const Surface565& other) {
  if (&other == this) return;
  // A source without pixels, or a failed allocation, leaves this picture empty; its own key value
  // stays either way.
  if (!other.HasPixels() || !Allocate(other.width, other.height)) {
    Free();
    return;
  }
  std::memcpy(pixels, other.pixels, size_t(width) * size_t(height) * sizeof(uint16_t));
  hasKey = other.hasKey;
}

void Surface565::Rotate90() {
  if (!HasPixels()) return;
  Surface565 turned;
  turned.key = key;
  // Sides swap: a 3 x 2 picture becomes 2 x 3.
  if (!turned.Allocate(height, width)) {
    Free();
    return;
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* row = pixels + int64_t(y) * width;
    // Source (x, y) goes to row x, column y of the turned picture, whose rows are the old height
    // long; in a 3 wide, 2 high picture, pixel (2, 1) goes to index 2 * 2 + 1 = 5, the last.
    for (int32_t x = 0; x < width; ++x) turned.pixels[int64_t(x) * height + y] = row[x];
  }
  // The key flag is carried over before the move, which frees the old block and leaves turned
  // empty for its destructor.
  turned.hasKey = hasKey;
  *this = std::move(turned);
}

void Surface565::MakeMarker() {
  constexpr int32_t kSide = 14;
  if (!Allocate(kSide, kSide)) return;
  const uint16_t blue = rgb565::FromRgb(0, 0, 255);
  const uint16_t white = rgb565::FromRgb(255, 255, 255);
  for (int32_t i = 0; i < kSide * kSide; ++i) pixels[i] = blue;
  // Rows 4 to 9 get a white pixel on the diagonal and two on the reverse diagonal; row 4 whitens
  // columns 4, 10 and 11.
  for (int32_t i = 4; i <= 9; ++i) {
    pixels[i * kSide + i] = white;
    pixels[i * kSide + (14 - i)] = white;
    pixels[i * kSide + (15 - i)] = white;
  }
  // Built without a colour key, like a screen: the key value is that of colour -1.
  key = rgb565::FromColour(kNoColourKey);
  hasKey = false;
}
