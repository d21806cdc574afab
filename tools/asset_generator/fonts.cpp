/*
 * Draws each bitmap font as a 16 by 8 grid of cells, one per character code 0 to 127, by painting
 * that character's mask into its cell with a LetterStyle. Each public function chooses a cell
 * size, an offset within the cell, a mask source and colours, and the masks and offsets leave room
 * inside the cell for the shadow or outline that PaintMask adds.
 */
#include "fonts.h"

#include <functional>

#include "mask.h"

namespace assets {
namespace {

constexpr int kGridColumns = 16;
constexpr int kGridRows = 8;  // 128 glyphs: the picture is wider than tall
constexpr int kGlyphCount = kGridColumns * kGridRows;

// A font picture: each character's mask painted into its cell at (left, top).
Picture BuildFont(int cellWidth, int cellHeight, int left, int top,
                  const std::function<Mask(unsigned char)>& maskOf, const LetterStyle& style) {
  // The picture starts black and is not given a transparent colour, so partly covered edge pixels
  // are mixed toward black.
  Picture font(cellWidth * kGridColumns, cellHeight * kGridRows, kFontKey);
  for (int c = 0; c < kGlyphCount; ++c) {
    // Character c sits in column c % 16 and row c / 16: 'A' (65) is column 1, row 4, which in the
    // 8 x 8 font is the cell at x 8, y 32.
    const int cellX = (c % kGridColumns) * cellWidth;
    const int cellY = (c / kGridColumns) * cellHeight;
    PaintMask(font, maskOf(static_cast<unsigned char>(c)), cellX + left, cellY + top, style);
  }
  return font;
}

std::function<Rgb(double)> Gradient(Rgb top, Rgb bottom) {
  return [top, bottom](double down) { return Mix(top, bottom, down); };
}

// Three colours down the letter: top to middle, middle to bottom.
std::function<Rgb(double)> Gradient(Rgb top, Rgb middle, Rgb bottom) {
  return [=](double down) {
    // Each half spans its own 0..1: down 0.25 gives the midpoint of top and middle, down 0.75 that
    // of middle and bottom.
    return down < 0.5 ? Mix(top, middle, down * 2) : Mix(middle, bottom, down * 2 - 1);
  };
}

}  // namespace

Picture SmallFont() {
  LetterStyle style;
  style.fill = Gradient({250, 250, 250}, {180, 190, 210});
  // The 5 x 7 glyph is placed one pixel in from the cell's left edge.
  return BuildFont(8, 8, 1, 0, GlyphMask, style);
}

Picture HelpFont() {
  // Kept static because the style holds only a pointer to the colour.
  static const Rgb kShadow{70, 30, 8};
  LetterStyle style;
  style.fill = Gradient({255, 250, 140}, {255, 150, 30});
  style.shadow = &kShadow;
  return BuildFont(8, 10, 1, 1, GlyphMask, style);
}

Picture KeyHelpFont() {
  static const Rgb kShadow{10, 30, 70};
  LetterStyle style;
  style.fill = Gradient({200, 255, 255}, {60, 170, 255});
  style.shadow = &kShadow;
  return BuildFont(12, 12, 1, 1, [](unsigned char c) {
    // The glyph doubled to 10 x 14 is then squeezed to 10 x 10, so these letters are flatter than
    // the others.
    return Resample(SmoothDouble(GlyphMask(c)), 10, 10);
  }, style);
}

Picture BigFont() {
  static const Rgb kOutline{20, 24, 90};
  LetterStyle style;
  style.fill = Gradient({255, 255, 230}, {255, 200, 60}, {230, 80, 20});
  style.outline = &kOutline;
  style.outlineWidth = 2;
  style.bevel = true;
  // A 32 x 30 letter at (4, 3) plus a 2-pixel outline ends at 38 x 35, inside the 40 x 36 cell.
  return BuildFont(40, 36, 4, 3, [](unsigned char c) { return LargeLetterMask(c, 32, 30); },
                   style);
}

Picture ScrollerFont() {
  static const Rgb kShadow{12, 40, 20};
  LetterStyle style;
  style.fill = Gradient({220, 255, 200}, {90, 230, 120}, {30, 140, 200});
  style.shadow = &kShadow;
  style.bevel = true;
  // The doubled glyph is 10 x 14; with its 1-pixel shadow it fills the 11 x 16 cell exactly.
  return BuildFont(11, 16, 0, 1, [](unsigned char c) { return SmoothDouble(GlyphMask(c)); },
                   style);
}

}  // namespace assets
