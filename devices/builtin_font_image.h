#pragma once

#include "devices/rgba_image.h"

// The engine's own 8 x 8 font as a 128 x 64 picture: 16 x 8 cells indexed by character code,
// 16 a row, codes 32 to 127 drawn as white 5 x 6 glyphs with a dark outline, everything else
// transparent. Fonts are cut from such a picture like from any loaded one.
inline constexpr int kBuiltinFontCellSize = 8;
inline constexpr int kBuiltinFontColumns = 16;
inline constexpr int kBuiltinFontRows = 8;

// Fills image with the built-in font picture (the block grows when smaller). False only when
// the memory for it cannot be had.
bool BuildBuiltinFontImage(RGBAImage& image);
