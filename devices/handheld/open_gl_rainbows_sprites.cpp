/*
 * Manages the sprite slots. Each slot's pixels live in the back end's sprites vector, and its
 * texture names and sizes live in the device's tables; SetSpriteSizes, DeleteTextureNames and
 * ResetSprite keep the two in step. Loading and grabbing fill a slot, and drawing blits its
 * picture through the video driver, stretched or turned when asked. Collision, size and save only
 * read a slot. A number outside the table draws nothing and answers 0.
 */
#include <cmath>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/picture_file.h"
#include "devices/rgba_image.h"
#include "runtime/number_convert.h"

// Sprite numbers, positions and sizes reach the device as given by the program; every
// conversion saturates, so no value is undefined.

void SetSpriteSizes(OpenGLRainbows& device, int sprite, int32_t width, int32_t height) {
  // Texture sizes are set equal to the picture sizes.
  device.textureWidths[size_t(sprite)] = device.pictureWidths[size_t(sprite)] = width;
  device.textureHeights[size_t(sprite)] = device.pictureHeights[size_t(sprite)] = height;
}

void DeleteTextureNames(OpenGLRainbows& device, int sprite) {
  DeleteTextureName(device, &device.firstTextureNames[size_t(sprite)]);
  DeleteTextureName(device, &device.secondTextureNames[size_t(sprite)]);
}

void ResetSprite(OpenGLRainbows& device, int sprite) {
  DeleteTextureNames(device, sprite);
  // Texture sizes of -1 and picture sizes of 0 mark a slot with no sprite, the same values the
  // device starts with.
  device.textureWidths[size_t(sprite)] = device.textureHeights[size_t(sprite)] = -1;
  device.pictureWidths[size_t(sprite)] = device.pictureHeights[size_t(sprite)] = 0;
  device.backEnd->sprites[size_t(sprite)].Free();
}

int OpenGLRainbows::LoadSprite(int sprite, const char* fileName, int32_t key, int) {
  if (!IsSprite(sprite)) return 0;
  // The slot is emptied first, so a failed load leaves it empty rather than holding its old
  // picture. The last argument is ignored.
  ResetSprite(*this, sprite);
  RGBAImage image;
  if (LoadPictureFile(image, fileName, key) == 0) return 0;
  Surface565& picture = backEnd->sprites[size_t(sprite)];
  picture.FromImage(image, key);
  // Without memory for the pixels the sprite stays empty, and the load has failed.
  if (!picture.HasPixels()) return 0;
  // The recorded sizes come from the loaded image.
  SetSpriteSizes(*this, sprite, image.width, image.height);
  return 1;
}

void OpenGLRainbows::DeleteSprite(int sprite) {
  if (IsSprite(sprite)) ResetSprite(*this, sprite);
}

void OpenGLRainbows::DrawSprite(int sprite, float x, float y) {
  if (const Surface565* picture = backEnd->Sprite(sprite)) {
    picture->Blit(NumberToInt32(x), NumberToInt32(y));
  }
}

void OpenGLRainbows::DrawSpriteStretched(int sprite, float x, float y, float width,
                                         float height) {
  if (const Surface565* picture = backEnd->Sprite(sprite)) {
    // The blitter takes right and bottom edges, x + width and y + height, each converted on its
    // own.
    picture->BlitStretched(NumberToInt32(x), NumberToInt32(y), NumberToInt32(x + width),
                           NumberToInt32(y + height));
  }
}

void OpenGLRainbows::DrawSpriteRotoZoom(int sprite, float x, float y, float angle, float zoom) {
  const Surface565* picture = backEnd->Sprite(sprite);
  if (picture == nullptr || !picture->HasPixels()) return;
  Surface565 turned;
  picture->RotoZoom(angle, turned);
  // The turned picture is treated as a square whose side is turned.width.
  const int32_t side = turned.width;
  const int32_t width = picture->width;
  const int32_t height = picture->height;
  if (zoom == 1.0f) {
    // The turned square is larger than the sprite: centre it where the sprite would be.
    turned.Blit(NumberToInt32(x) - (side - width) / 2, NumberToInt32(y) - (side - height) / 2);
    return;
  }
  // Example with zoom 2, a 32 x 16 sprite, a side of 36 and a position of 100, 50: the zoomed size
  // is 72, left is 82 and top is 32, so the edges passed are 74, -8, 154 and 104.
  const float zoomedWidth = std::fabs(zoom * float(side));
  const float zoomedHeight = std::fabs(zoom * float(side));
  const float left = x - (zoomedWidth - float(side)) / 2;
  const float top = y - (zoomedHeight - float(side)) / 2;
  turned.BlitStretched(NumberToInt32(left - zoom * float(side - width)),
                       NumberToInt32(top - zoom * float(side - height)),
                       NumberToInt32(left) + NumberToInt32(zoomedWidth),
                       NumberToInt32(top) + NumberToInt32(zoomedHeight));
}

int OpenGLRainbows::GrabSprite(int sprite, int x, int y, int width, int height) {
  if (!IsSprite(sprite)) return 0;
  Surface565& picture = backEnd->sprites[size_t(sprite)];
  // The far edges are summed in 64 bits before being narrowed to 32.
  picture.GrabScreen(x, y, int32_t(int64_t(x) + width), int32_t(int64_t(y) + height), colourKey);
  // A rectangle wholly outside the viewport keeps its size without pixels (no memory for them
  // leaves size 0); either way no texture of an earlier picture may stay.
  if (!picture.HasPixels()) DeleteTextureNames(*this, sprite);
  // The recorded sizes follow whatever the grab produced.
  SetSpriteSizes(*this, sprite, picture.width, picture.height);
  // Answers 1 for any sprite in the table, even when no pixels were grabbed.
  return 1;
}

int OpenGLRainbows::SpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2) {
  const Surface565* first = backEnd->Sprite(sprite1);
  const Surface565* second = backEnd->Sprite(sprite2);
  // Answers 0 when either number is outside the table.
  if (first == nullptr || second == nullptr) return 0;
  return first->Collides(x1, y1, *second, x2, y2) ? 1 : 0;
}

void OpenGLRainbows::GetSpriteSize(int sprite, int* width, int* height) const {
  // Reports picture sizes, not texture sizes, and 0, 0 outside the table.
  const bool inTable = IsSprite(sprite);
  *width = inTable ? pictureWidths[size_t(sprite)] : 0;
  *height = inTable ? pictureHeights[size_t(sprite)] : 0;
}

int OpenGLRainbows::SaveSprite(int sprite, const char* fileName) {
  const Surface565* picture = backEnd->Sprite(sprite);
  if (picture == nullptr) return 0;
  // Otherwise the answer is SaveBMP's result.
  return SaveBMP(*picture, fileName);
}
