#include "gfx3d/desktop/cel_ramp_image.h"

#include "gfx3d/mesh_vertex.h"

namespace {

// A vertex's palette index is one byte: no row beyond the 256th is ever drawn, however many
// colours a file's palette holds.
constexpr int kMostRows = 256;

int RowCount(int paletteCount) {
  int rows = 1;
  while (rows < paletteCount && rows < kMostRows) rows *= 2;
  return rows;
}

// Wide enough for four texels a ramp byte, within 64 to 512.
int RowWidth(int length) {
  if (length <= 16) return 64;
  for (int width : {128, 256}) {
    if (width >= 4 * length) return width;
  }
  return 512;
}

}  // namespace

CelRampImage MakeCelRampImage(const GrowArray<uint32_t>& palette, const uint8_t* ramp, int length) {
  CelRampImage image;
  image.height = RowCount(palette.Count());
  image.width = RowWidth(length);
  image.texels.resize(size_t(image.width) * size_t(image.height) * 4);
  uint8_t* texel = image.texels.data();
  for (int row = 0; row < image.height; ++row) {
    // A part without a palette has no colour to shade: its one row is white.
    const uint32_t word =
        palette.Count() == 0 ? kBreakTriangles : palette[row < palette.Count() ? row : 0];
    for (int column = 0; column < image.width; ++column) {
      // In 64 bits: column x length leaves the int range for ramps of a few million values.
      const uint32_t e = ramp[int64_t(column) * length / image.width];
      if (IsColourWord(word)) {
        texel[0] = uint8_t((word & 0xFF) * e / 255);
        texel[1] = uint8_t(((word >> 8) & 0xFF) * e / 255);
        texel[2] = uint8_t(((word >> 16) & 0xFF) * e / 255);
      } else {
        texel[0] = texel[1] = texel[2] = uint8_t(e);
      }
      texel[3] = 255;
      texel += 4;
    }
  }
  return image;
}
