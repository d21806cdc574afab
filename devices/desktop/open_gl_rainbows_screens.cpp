// Background screens on the desktop: pictures and grabs of the frame cut into tile textures,
// drawn as one quad a tile.
#include <algorithm>

#include "devices/desktop/gl_entry_points.h"
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/sprite_texture.h"
#include "devices/picture_file.h"
#include "devices/rgba_image.h"
#include "devices/texture_side.h"
#include "runtime/call_trace.h"

namespace {

// Tiles of loaded pictures are at most this wide and high.
constexpr int32_t kLoadedTileSide = 512;
// A grab's tiles are never larger: a texture of 16384 x 16384 texels, which some GLs call
// their largest, takes more memory than they can give.
constexpr int32_t kLargestGrabTileSide = 4096;

bool IsScreen(int screen) { return screen >= 0 && screen < OpenGLRainbows::kScreenCount; }

}  // namespace

int OpenGLRainbows::LoadScreen(int screen, const char* fileName) {
  if (!IsScreen(screen)) return 0;
  RGBAImage picture;
  if (LoadPictureFile(picture, fileName, kNoColourKey) == 0) return 0;
  // A 1000 x 700 picture with 512-texel tiles gives 2 columns and 2 rows, starting at x and y of 0
  // and 512.
  const int32_t side = std::min(MaxTextureSide(), kLoadedTileSide);
  if (side < 1) return 0;
  TiledScreen& tiles = backEnd->screens[screen];
  tiles.Clear(initialised != 0);
  int32_t row = 0;
  // Both loops stop at kMaxTiles, so a picture that needs more tiles is cut at that edge.
  for (int32_t y = 0; y < picture.height && row < TiledScreen::kMaxTiles; y += side, ++row) {
    int32_t column = 0;
    for (int32_t x = 0; x < picture.width && column < TiledScreen::kMaxTiles;
         x += side, ++column) {
      SpriteTextureRequest request;
      request.x = x;
      request.y = y;
      request.width = side;
      request.height = side;
      CreateSpriteTexture(picture, &tiles.tileTextures[column][row], request);
      // Edge tiles are whole tiles too, transparent beyond the picture.
      tiles.textureWidths[column][row] = tiles.pictureWidths[column][row] = side;
      tiles.textureHeights[column][row] = tiles.pictureHeights[column][row] = side;
    }
    // Every row counts the same columns, so this is the column count of the grid.
    tiles.columns = std::max(tiles.columns, column);
  }
  tiles.rows = row;
  return 1;
}

void OpenGLRainbows::GrabScreen(int screen) {
  if (!IsScreen(screen) || screenWidth < 1 || screenHeight < 1) return;
  // The side is capped by the GL's largest texture and by 4096.
  const int32_t side = std::min({PowerOfTwoSide(std::max(screenWidth, screenHeight), 1),
                                 MaxTextureSide(), kLargestGrabTileSide});
  if (side < 1) return;
  TiledScreen& tiles = backEnd->screens[screen];
  int32_t row = 0;
  int32_t column = 0;
  for (int32_t y = 0; y < screenHeight && row < TiledScreen::kMaxTiles; y += side, ++row) {
    column = 0;
    for (int32_t x = 0; x < screenWidth && column < TiledScreen::kMaxTiles; x += side, ++column) {
      uint32_t& name = tiles.tileTextures[column][row];
      // A tile's texture is kept only when it already has this side; otherwise a new one is made
      // and its storage sized below.
      if (name != 0 && tiles.textureWidths[column][row] == side &&
          tiles.textureHeights[column][row] == side) {
        glBindTexture(GL_TEXTURE_2D, name);
      } else {
        if (name != 0) glDeleteTextures(1, &name);
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Null data sizes the texture's storage without filling it; the copy below fills it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
      }
      // With a side of 4096 and a screen 5000 wide, the second column starts at x 4096 and its
      // tiles are 904 wide.
      const int32_t w = std::min(side, screenWidth - x);
      const int32_t h = std::min(side, screenHeight - y);
      // GL counts frame rows from the bottom: with a height of 5000 and a side of 4096, the top
      // row of tiles (y 0, h 4096) reads from row 904, the next (y 4096, h 904) from row 0.
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, screenHeight - y - h, w, h);
      tiles.textureWidths[column][row] = side;
      tiles.textureHeights[column][row] = side;
      tiles.pictureWidths[column][row] = w;
      tiles.pictureHeights[column][row] = h;
    }
  }
  tiles.columns = column;
  tiles.rows = row;
}

void OpenGLRainbows::DrawScreen(int screen) {
  TraceCallf("OpenGLRainbows::DrawScreen %d", screen);
  if (!IsScreen(screen)) return;
  const TiledScreen& tiles = backEnd->screens[screen];
  glDisable(GL_ALPHA_TEST);
  // Unit 1 is switched off so that only unit 0's texture colours the tiles.
  if (gGLEntryPoints.activeTexture != nullptr) {
    gGLEntryPoints.activeTexture(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
  }
  glEnable(GL_TEXTURE_2D);
  float x = 0;
  for (int32_t column = 0; column < tiles.columns; ++column) {
    float y = 0;
    for (int32_t row = 0; row < tiles.rows; ++row) {
      const float w = float(tiles.pictureWidths[column][row]);
      const float h = float(tiles.pictureHeights[column][row]);
      // The part of the texture the picture covers, such as 904 / 4096 for a narrow edge tile.
      const float u = w / float(std::max(1, tiles.textureWidths[column][row]));
      const float v = h / float(std::max(1, tiles.textureHeights[column][row]));
      glBindTexture(GL_TEXTURE_2D, tiles.tileTextures[column][row]);
      const QuadCorner corners[4] = {
          {x, y + h, 0, 0}, {x + w, y + h, u, 0}, {x + w, y, u, v}, {x, y, 0, v}};
      DrawTexturedQuad(corners);
      // Steps by the whole tile; only the last tile of a column can be shorter, so no tile follows
      // it.
      y += float(tiles.textureHeights[column][row]);
    }
    // Every row of a column has the same texture width, so row 0 gives the step.
    x += float(tiles.textureWidths[column][0]);
  }
  glEnable(GL_ALPHA_TEST);
  // A sprite of -1 switches texturing off again after the tiles.
  BindSpriteTexture(-1, -1, 0, nullptr);
}
