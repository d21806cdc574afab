#pragma once
// A screen of the desktop's 2D device: a grid of up to 64 x 64 tile textures, each holding
// its part of the picture in its lower left corner. An all-zero record is an empty screen.
#include <cstdint>

struct TiledScreen {
  static constexpr int kMaxTiles = 64;

  uint32_t tileTextures[kMaxTiles][kMaxTiles] = {};  // [column][row]; 0 = none
  int32_t textureWidths[kMaxTiles][kMaxTiles] = {};
  int32_t textureHeights[kMaxTiles][kMaxTiles] = {};
  int32_t pictureWidths[kMaxTiles][kMaxTiles] = {};
  int32_t pictureHeights[kMaxTiles][kMaxTiles] = {};
  int32_t columns = 0;
  int32_t rows = 0;

  // Deletes the tile textures when the GL is ready for it, then empties the record.
  void Clear(bool deleteTextures);
};
