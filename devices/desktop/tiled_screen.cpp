/*
 * Empties a tile-screen record, deleting its GL textures first when asked, so that every array and
 * count returns to zero.
 */
#include "devices/desktop/tiled_screen.h"

#include <cstring>

#include "devices/desktop/gl_headers.h"

void TiledScreen::Clear(bool deleteTextures) {
  if (deleteTextures) {
    for (auto& column : tileTextures) {
      for (uint32_t& texture : column) {
        // Name 0 marks an empty tile and is never deleted.
        if (texture != 0) glDeleteTextures(1, &texture);
      }
    }
  }
  // Zeroed whether or not textures were deleted, so a caller without a ready GL drops the names
  // without freeing them.
  std::memset(tileTextures, 0, sizeof tileTextures);
  std::memset(textureWidths, 0, sizeof textureWidths);
  std::memset(textureHeights, 0, sizeof textureHeights);
  std::memset(pictureWidths, 0, sizeof pictureWidths);
  std::memset(pictureHeights, 0, sizeof pictureHeights);
  columns = 0;
  rows = 0;
}
