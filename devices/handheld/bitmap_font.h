#pragma once
// A bitmap font of the handheld's 2D device: one picture cut into a 16-column grid of glyphs,
// printed left to right. Transparent pixels of the picture become black in the glyphs, and
// black is what printing skips.
#include <cstdint>

#include "devices/handheld/surface565.h"

struct RGBAImage;

class BitmapFont {
 public:
  static constexpr int kMaxGlyphs = 256;
  static constexpr int kGridColumns = 16;

  BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // Cuts the picture into glyphs: a picture taller than wide holds 256 glyphs in 16 rows,
  // any other 128 in 8 rows. Returns 1.
  int Build(const RGBAImage& image);
  // Reads a BMP, else a PNG file with the colour key (0xBBGGRR, -1 for none) and builds the
  // font from it. 1, or 0 with the font left empty.
  int Load(const char* fileName, int32_t colourKey);
  // Draws each byte of the zero-terminated text as glyph (byte % glyph count), advancing x by
  // the character width; no byte is special.
  void Print(const char* text, int32_t x, int32_t y) const;
  // Releases every glyph; the font has no size until it is built again.
  void Free();

  // The record, in this order.
  int16_t characterWidth = 0;
  int16_t characterHeight = 0;
  Surface565 glyphs[kMaxGlyphs];
  int32_t glyphCount = 128;
};
