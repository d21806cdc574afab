/*
 * Draws the engine's built-in 8 x 8 font into an RGBA picture. Each printable code from 32 to 127
 * has one 30-bit glyph word; DrawCell walks the cell for that code and paints set glyph pixels
 * white and unset pixels next to a set one dark grey, as an outline. The glyph's 5 x 6 pixels sit
 * at columns and rows from 1, so the outline can fall on column or row 0 and on column 6 or row 7.
 */
#include "devices/builtin_font_image.h"

#include <cstdint>

namespace {

// Glyphs of the character codes 32 to 127. Bit (x - 1) + 5 (y - 1) of a word is the pixel at
// column x (1 to 5) and row y (1 to 6) of the cell.
constexpr uint32_t kGlyphs[96] = {
    0x00000000, 0x08021080, 0x00002940, 0x15F57D40, 0x08E619C4, 0x14222140, 0x0ED114E0, 0x00001080,
    0x08210880, 0x04421040, 0x09575480, 0x08471080, 0x04400000, 0x00070000, 0x08000000, 0x04222100,
    0x00E5294E, 0x004210C4, 0x00E1390E, 0x00E4390E, 0x0084394A, 0x00E4384E, 0x00E5384E, 0x0042210E,
    0x00E5394E, 0x00E4394E, 0x00020080, 0x00220080, 0x00820888, 0x000701C0, 0x00222082, 0x0040310E,
    0x00E0B526, 0x00A5394E, 0x00E5194E, 0x00E5094E, 0x00E52946, 0x00E1384E, 0x0021384E, 0x00E5284E,
    0x00A5394A, 0x00E2108E, 0x00E5210C, 0x00A5194A, 0x00E10842, 0x015AD6BF, 0x00A5294E, 0x00E5294E,
    0x0021394E, 0x00F294A7, 0x00A5194E, 0x00E4384E, 0x0042108E, 0x00E5294A, 0x0045294A, 0x01FAD6B5,
    0x00A5114A, 0x0042394A, 0x00E1110E, 0x00610846, 0x01041041, 0x00621086, 0x00000144, 0x00E00000,
    0x00000082, 0x00E53000, 0x00E53842, 0x00E13800, 0x00E53908, 0x08273800, 0x00423888, 0x08873800,
    0x00A51842, 0x00421004, 0x04421004, 0x00A32842, 0x00421084, 0x015ABC00, 0x00A51800, 0x00E53800,
    0x04E51800, 0x10E53000, 0x00253800, 0x00E409C0, 0x00C23884, 0x00C52800, 0x00452800, 0x00EAD400,
    0x00A22800, 0x1C872800, 0x00E121C0, 0x00821888, 0x00421084, 0x00223082, 0x0002A800, 0x3F18C63F,
};
// The first table entry is code 32, so entry n draws code 32 + n.
constexpr int kFirstGlyphCode = 32;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 6;

// Coordinates outside the glyph read as unset, which lets the outline test look one pixel past
// every edge. Example: x 3, y 2 reads bit 2 + 5 = 7.
bool GlyphBit(uint32_t glyph, int x, int y) {
  if (x < 1 || x > kGlyphWidth || y < 1 || y > kGlyphHeight) {
    return false;
  }
  return (glyph >> ((x - 1) + kGlyphWidth * (y - 1))) & 1;
}

// Fully opaque grey of the given level.
void SetPixel(uint8_t* pixel, uint8_t grey) {
  pixel[0] = pixel[1] = pixel[2] = grey;
  pixel[3] = 255;
}

void DrawCell(RGBAImage& image, int code, uint32_t glyph) {
  // Cells are laid out 16 a row by character code: code 65 starts at left (65 % 16) x 8 = 8 and
  // top (65 / 16) x 8 = 32.
  const int left = (code % kBuiltinFontColumns) * kBuiltinFontCellSize;
  const int top = (code / kBuiltinFontColumns) * kBuiltinFontCellSize;
  // Column 7 stays transparent, so glyphs set side by side keep a gap.
  for (int y = 0; y < kBuiltinFontCellSize; ++y) {
    for (int x = 0; x < kBuiltinFontCellSize - 1; ++x) {
      uint8_t* pixel = image.Pixel(left + x, top + y);
      if (GlyphBit(glyph, x, y)) {
        SetPixel(pixel, 255);
      } else if (GlyphBit(glyph, x - 1, y) || GlyphBit(glyph, x + 1, y) ||
                 GlyphBit(glyph, x, y - 1) || GlyphBit(glyph, x, y + 1)) {
        // Only pixels next to a set pixel get the dark outline; all others keep whatever the
        // picture already held.
        SetPixel(pixel, 8);
      }
    }
  }
}

}  // namespace

bool BuildBuiltinFontImage(RGBAImage& image) {
  if (!image.Allocate(kBuiltinFontColumns * kBuiltinFontCellSize,
                      kBuiltinFontRows * kBuiltinFontCellSize)) {
    return false;
  }
  // Only codes 32 to 127 are drawn; the cells of codes below 32 are left as allocated.
  for (int n = 0; n < 96; ++n) {
    DrawCell(image, kFirstGlyphCode + n, kGlyphs[n]);
  }
  return true;
}
