#pragma once
// The handheld's picture: width x height RGB565 pixels in upper memory, where the blitter can
// read them, with one key value that marks transparent pixels. Every sprite, screen and font
// glyph of the handheld's 2D device is one of these.
#include <cstdint>
#include <optional>

#include "devices/handheld/colour565.h"

struct RGBAImage;

// A rectangle of an image, all edges inclusive.
struct ImageRect {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

class Surface565 {
 public:
  Surface565() = default;
  ~Surface565() { Free(); }
  Surface565(const Surface565&) = delete;
  Surface565& operator=(const Surface565&) = delete;
  Surface565(Surface565&& other) noexcept;
  Surface565& operator=(Surface565&& other) noexcept;

  // Releases the pixels: empty (size 0), no texture, no key pixels; the key value stays.
  // Everything that reads pixels tests HasPixels: a grab can leave a size without them.
  void Free();

  // Builds the picture from an image (or the inclusive rectangle of it). Transparent image
  // pixels become the key, given as 0xBBGGRR (-1 gives 0xFFFF).
  void FromImage(const RGBAImage& image, int32_t colourKey,
                 std::optional<ImageRect> rect = std::nullopt);
  // Reads a BMP, else a PNG file, and builds the picture from it.
  void LoadFile(const char* fileName, int32_t colourKey,
                std::optional<ImageRect> rect = std::nullopt);
  // |x2 - x1| x |y2 - y1| pixels of the back buffer from (x1, y1) relative to the viewport,
  // cut at the viewport; the cut-off part is transparent. A rectangle wholly outside the
  // viewport gives a picture of that size without pixels, which draws nothing.
  void GrabScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colourKey);
  // The whole back buffer, without key pixels.
  void CopyScreen();
  // Size, pixels and key flag of another picture; this one keeps its own key value.
  void CopyFrom(const Surface565& other);
  // Transposes the picture: pixel (x, y) goes to (y, x).
  void Rotate90();
  // The built-in 14 x 14 marker: blue with a white cross, built without a colour key (key
  // value 0xFFFF, as for colour -1).
  void MakeMarker();

  // Draws at (x, y) relative to the viewport, cut at the viewport: by the blitter when
  // blending is off, else through the blend function.
  void Blit(int32_t x, int32_t y) const;
  // Draws over the rectangle between the two corners (right and bottom edges excluded),
  // scaled in software; reversed corners draw the picture upright.
  void BlitStretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // The top-left 320 x 240 pixels at the back buffer's corner, ignoring key, viewport and
  // blending: the start of a frame with a background screen.
  void BlitToScreen() const;
  // Rotates the picture by angle degrees (counter-clockwise on screen) about its centre into a
  // square of side max(width, height) * 1.42; the uncovered area is key.
  void RotoZoom(double angle, Surface565& result) const;
  // True when the picture at (x, y) and other at (otherX, otherY) have a non-key pixel at the
  // same place.
  bool Collides(int32_t x, int32_t y, const Surface565& other, int32_t otherX,
                int32_t otherY) const;

  // Makes a 256 x 256 OpenGL texture of the picture (scaled by nearest neighbour), records it
  // as textureName and returns it; 0 without pixels or a GL context. The texture is not
  // released with the pixels: its owner deletes it.
  uint32_t MakeTexture();

  bool HasPixels() const { return pixels != nullptr; }
  uint16_t Pixel(int32_t x, int32_t y) const { return pixels[int64_t(y) * width + x]; }

  // The record, in this order.
  uint32_t textureName = 0;  // OpenGL texture made from the picture; 0 = none
  int32_t width = 0;
  int32_t height = 0;
  uint16_t* pixels = nullptr;  // rows top to bottom, no padding, in upper memory
  bool hasKey = false;         // some pixel equals the key: blits skip key pixels
  uint16_t key = rgb565::kDefaultKey;

 private:
  // Frees the old pixels and allocates width x height new ones. On failure prints
  // "Out of memory" and leaves the picture empty.
  bool Allocate(int64_t newWidth, int64_t newHeight);
};

// Writes the picture as a 24-bit BMP file (screenshots and saved sprites): 1 when every byte
// reached the file, else 0 after the writer's messages. A picture without pixels is written
// as an empty one.
int SaveBMP(const Surface565& surface, const char* fileName);
