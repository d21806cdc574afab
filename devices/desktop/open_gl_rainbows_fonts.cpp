// Fonts on the desktop: font n is sprite 65504 + n, a picture of 16 glyph columns; text is one
// quad a character in the device's vertex list.
#include <cmath>
#include <cstring>

#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/builtin_font_image.h"
#include "devices/gl_polygons.h"
#include "devices/rgba_image.h"
#include "runtime/call_trace.h"

namespace {

// Glyphs sit in 16 columns; FontGridOf gives the number of rows.
constexpr int kGlyphColumns = 16;

}  // namespace

int OpenGLRainbows::LoadFont(int font, const char* fileName) {
  TraceCallf("OpenGLRainbows::LoadFont %d %s", font, fileName);
  // Loaded with the font colour key, which is black until SetColourKey.
  return LoadSprite(kFirstFontSprite + font, fileName, fontColourKey);
}

void OpenGLRainbows::LoadBuiltinFont(int font) {
  TraceCallf("OpenGLRainbows::LoadBuiltinFont %d", font);
  const int sprite = kFirstFontSprite + font;
  if (!IsSprite(sprite)) return;
  // Emptied first, so a failed build leaves the font empty rather than stale.
  ResetSprite(*this, sprite);
  RGBAImage picture;
  if (!BuildBuiltinFontImage(picture)) return;
  SpriteTextureRequest request;
  request.nearest = true;
  const size_t n = size_t(sprite);
  if (CreateSpriteTexture(picture, &firstTextureNames[n], request) == 0) return;
  // The texture is the picture's own size, so the picture fills it.
  textureWidths[n] = pictureWidths[n] = picture.width;
  textureHeights[n] = pictureHeights[n] = picture.height;
}

void OpenGLRainbows::GetFontSize(int font, int* characterWidth, int* characterHeight) const {
  int width = 0;
  int height = 0;
  GetSpriteSize(kFirstFontSprite + font, &width, &height);
  *characterWidth = width / kGlyphColumns;
  *characterHeight = height / FontGridOf(width, height).rows;
}

void OpenGLRainbows::PrintText(int font, const char* text, float x, float y) {
  if (text == nullptr || text[0] == '\0') return;
  const int sprite = kFirstFontSprite + font;
  BindSpriteTexture(sprite, -1, 0, nullptr);
  const SpriteSizes sizes = SizesOf(*this, sprite);
  const FontGrid grid = FontGridOf(sizes.pictureWidth, sizes.pictureHeight);
  // Sizes divide as integers, so leftover pixels are dropped. Example: a 128x96 picture in a 6-row
  // grid gives 8x16 characters; in a 128x128 texture columnStep is 0.0625 and rowStep is 0.125.
  const float characterWidth = float(sizes.pictureWidth / kGlyphColumns);
  const float characterHeight = float(sizes.pictureHeight / grid.rows);
  // A missing sprite has no texture size, so its steps are 0 instead of a division by zero.
  const float rowStep = sizes.textureHeight > 0
                            ? float(sizes.pictureHeight) / float(sizes.textureHeight) / grid.rows
                            : 0.0f;
  const float columnStep =
      sizes.textureWidth > 0
          ? float(sizes.pictureWidth) / float(sizes.textureWidth) / kGlyphColumns
          : 0.0f;
  // Snaps the text origin up to whole pixels.
  float left = std::ceil(x);
  const float top = std::ceil(y);
  const size_t length = std::strlen(text);
  vertexList.Clear();
  vertexList.Reserve(int(length * 4));
  // Every byte is a glyph, line ends and tabs included.
  for (size_t i = 0; i < length; ++i) {
    // Bytes past the grid wrap around: with 128 glyphs, byte 200 draws glyph 72.
    const int glyph = int(static_cast<unsigned char>(text[i])) % grid.glyphs;
    const float u = float(glyph % kGlyphColumns) * columnStep;
    // Textures hold the bottom row first, so glyph row r lies at texture row rows-1-r. Example:
    // glyph 33 in 6 rows is column 1, row 2, giving v = 3 * rowStep.
    const float v = float(grid.rows - 1 - glyph / kGlyphColumns) * rowStep;
    // With y downward, the screen's lower edge takes the smaller v.
    vertexList.Append({left, top + characterHeight, 0, u, v});
    vertexList.Append({left + characterWidth, top + characterHeight, 0, u + columnStep, v});
    vertexList.Append({left + characterWidth, top, 0, u + columnStep, v + rowStep});
    vertexList.Append({left, top, 0, u, v + rowStep});
    left += characterWidth;
  }
  // The whole string is drawn in one call.
  DrawVertexList(GL_QUADS);
}
