/*
 * Cuts one picture into a 16-column grid of glyph surfaces and draws text with them. Load reads
 * the picture file and hands it to Build. Build frees the old glyphs, sizes each cell from the
 * picture and copies every cell into a glyph. Print then blits one glyph per byte, stepping right
 * by the cell width.
 */
#include "devices/handheld/bitmap_font.h"

#include "devices/picture_file.h"
#include "devices/rgba_image.h"

namespace {

// Glyph pixels that the picture leaves transparent become black, the glyphs' key.
constexpr int32_t kGlyphKey = 0x000000;

}  // namespace

int BitmapFont::Build(const RGBAImage& image) {
  Free();
  // A 128x256 picture gives 16 rows of 8x16 cells, and a 128x64 one gives 8 rows of 8x8 cells.
  const bool tall = image.height > image.width;
  const int rows = tall ? 16 : 8;
  glyphCount = kGridColumns * rows;
  characterWidth = int16_t(image.width / kGridColumns);
  characterHeight = int16_t(image.height / rows);
  for (int i = 0; i < glyphCount; ++i) {
    const int32_t left = (i % kGridColumns) * characterWidth;
    const int32_t top = (i / kGridColumns) * characterHeight;
    // The bounds are inclusive: glyph 17 of an 8x8 font spans x 8..15 and y 8..15.
    const ImageRect cell{left, left + characterWidth - 1, top, top + characterHeight - 1};
    glyphs[i].FromImage(image, kGlyphKey, cell);
  }
  return 1;
}

int BitmapFont::Load(const char* fileName, int32_t colourKey) {
  Free();
  RGBAImage image;
  if (LoadPictureFile(image, fileName, colourKey) == 0) return 0;
  return Build(image);
}

void BitmapFont::Print(const char* text, int32_t x, int32_t y) const {
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
    // The modulo keeps every byte inside the built glyphs: byte 200 with 128 glyphs draws glyph
    // 72.
    glyphs[*c % glyphCount].Blit(x, y);
    x += characterWidth;
  }
}

void BitmapFont::Free() {
  for (Surface565& glyph : glyphs) glyph.Free();
  characterWidth = characterHeight = 0;
}
