#pragma once
// The picture of a cel-shading ramp texture: one row per palette colour, the colour shaded
// across the row by the ramp's brightness bytes, so that the lighting term (u) picks a band and
// the vertex's palette index (v) the row.
#include <cstdint>
#include <vector>

#include "runtime/grow_array.h"

struct CelRampImage {
  int width = 0;
  int height = 0;  // rows: the palette count rounded up to a power of two, 256 at most
  std::vector<uint8_t> texels;  // RGBA, row 0 first
};

// The ramp a program starts with, and the one an empty ramp stands for.
inline constexpr uint8_t kDefaultCelShadeRamp[16] = {100, 160, 160, 160, 160, 160, 160, 207,
                                                     255, 255, 255, 255, 255, 255, 255, 255};

// The rows for the palette and the ramp of `length` bytes (at least 1). Rows beyond the
// palette repeat its first colour; a word beyond the colour range shades white.
CelRampImage MakeCelRampImage(const GrowArray<uint32_t>& palette, const uint8_t* ramp, int length);
