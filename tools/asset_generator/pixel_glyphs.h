#pragma once

// The game's own pixel lettering: one 5 x 7 glyph for each printable ASCII character. Every
// font picture and every lettered picture of the game is drawn from these.
namespace assets {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// Whether the pixel (column, row) of character c is set. Characters without a glyph (control
// codes, 127 and above) are empty.
bool GlyphPixel(unsigned char c, int column, int row);

}  // namespace assets
