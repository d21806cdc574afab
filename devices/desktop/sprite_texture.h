#pragma once
// Sprite textures in the GL: a picture becomes a texture padded to powers of two, with its
// bottom row in texel row 0, optionally with a second texture (mipmapped, or a normal map)
// for 3D drawing.
#include <cstdint>

#include "devices/rgba_image.h"

struct SpriteTextureRequest {
  // The rectangle of the image; a width or height of 0 reaches to the image's right or bottom
  // edge.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Where the second texture's new name goes; null for none.
  uint32_t* secondName = nullptr;
  bool normalMap = false;  // both textures become the picture's normal map
  bool nearest = false;    // nearest filtering and no colouring of transparent texels
};

// Makes the first texture from the rectangle, deleting the old first name; the second name (when
// asked for) is generated anew, its old texture being the caller's to delete. The rectangle is
// cut to the GL's largest texture side. 1, or 0 with nothing changed when the rectangle is
// empty or its texels cannot be had.
int CreateSpriteTexture(const RGBAImage& image, uint32_t* firstName,
                        const SpriteTextureRequest& request);

// The GL's largest texture side.
int32_t MaxTextureSide();

// The unpack state every upload of the device assumes: rows tightly packed, nothing skipped.
void SetTightUnpacking();
