#pragma once
// The texels of a sprite texture, made on the processor before they go to the GL: the picture
// padded to powers of two and turned upside down (GL's texture rows run bottom to top), the
// colours of transparent texels, the normal map and the levels of the mip chain.
#include <cstdint>
#include <memory>

#include "devices/rgba_image.h"

// RGBA texels, 4 bytes each, row 0 at the bottom of the picture.
struct TexelBlock {
  int32_t width = 0;
  int32_t height = 0;
  std::unique_ptr<uint8_t[]> texels;

  uint8_t* At(int32_t column, int32_t row) {
    return texels.get() + (int64_t{row} * width + column) * 4;
  }
  const uint8_t* At(int32_t column, int32_t row) const {
    return texels.get() + (int64_t{row} * width + column) * 4;
  }
};

// The texture side of a sprite picture side: a power of two, at least 2.
int32_t SpriteTextureSide(int64_t side);

// A block of width x height transparent texels (all bytes 0). False when the size is not
// positive or the memory cannot be had; the block is then empty.
bool AllocateTexels(TexelBlock& block, int32_t width, int32_t height);

// Makes block the padded texture of the rectangle (x, y, width, height) of the image: picture
// pixel (x + i, y + j) becomes texel (i, height - 1 - j), where it lies inside the image; every
// other texel is transparent. The block's sides are SpriteTextureSide of the rectangle's.
bool CopyPictureToTexels(const RGBAImage& image, int32_t x, int32_t y, int32_t width,
                         int32_t height, TexelBlock& block);

// Gives every transparent texel the mean colour (truncated) of its opaque neighbours among the
// eight around it, so that bilinear filtering fades a sprite's edge into its own colours, not
// into black. Texels on the block's outer rows and columns never count as neighbours; a texel
// with no neighbour that counts becomes black. Alpha stays 0.
void ColourTransparentTexels(TexelBlock& block);

// Replaces the texels by a normal map of the height field in their blue bytes, neighbours
// wrapping around the edges; each texel keeps its alpha. A flat field gives (127, 127, 255).
void BuildNormalMap(TexelBlock& block);

// Turns the block into the next smaller level of its mip chain, in place: max(1, side / 2)
// each way, each texel a weighted mean of up to four texels of the level above. False, and
// nothing changed, when the block is already 1 x 1.
bool ShrinkToNextMipLevel(TexelBlock& block);
