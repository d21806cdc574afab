#pragma once
// The vertex data of the device's drawing through the OpenGL context: 2D polygons in the
// process-wide polygon buffer, and the quads of billboards and 3D text in the device's vertex
// list. The functions here only compute vertices; the device draws them.
#include <cstdint>

#include "devices/device_vertex.h"
#include "runtime/grow_array.h"

// One corner of a 2D polygon: position in pixels, texture coordinate, colour with alpha.
struct PolygonVertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
};
static_assert(sizeof(PolygonVertex) == 32, "the vertex arrays read 32-byte records");

// The corners of the polygon being built: one buffer for the whole process, empty at start and
// freed at exit. The polygon's texture is the sprite that the device bound last.
extern GrowArray<PolygonVertex> gPolygonVertices;

// What texture coordinates need of a sprite: its picture size and the size of the texture it
// is stored in (they differ for sprites that back an off-screen screen).
struct SpriteFrame {
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
  int32_t textureWidth = 0;
  int32_t textureHeight = 0;

  // Parts of the texture that the picture covers; 0 for a sprite without a texture.
  float UCovered() const { return textureWidth > 0 ? float(pictureWidth) / textureWidth : 0.0f; }
  float VCovered() const {
    return textureHeight > 0 ? float(pictureHeight) / textureHeight : 0.0f;
  }
};

// A polygon corner at pixel (x, y) with colour 0xBBGGRR. With a texture, (u, v) are pixels of
// the sprite's picture and become texture coordinates (the picture is stored bottom row first).
// The colour is weighted by the global alpha; the colour key gives a transparent corner.
PolygonVertex MakePolygonVertex(int32_t x, int32_t y, float u, float v, int32_t colour,
                                int32_t colourKey, float globalAlpha, const SpriteFrame* texture);

// The column-major model-view matrix's right and up vectors in world space.
struct CameraAxes {
  float right[3];
  float up[3];
};
CameraAxes CameraAxesOf(const float modelView[16]);

// The four corners of a camera-facing quad: half the picture's width and half its height
// (times scale), standing with the middle of its bottom edge on (x, y, z).
void MakeBillboard(const CameraAxes& axes, float x, float y, float z, float scale,
                   const SpriteFrame& sprite, DeviceVertex corners[4]);

// A font picture cut into 16 columns: 256 glyphs in 16 rows when taller than wide, else 128
// in 8 rows.
struct FontGrid {
  int32_t rows = 8;
  int32_t glyphs = 128;
};
FontGrid FontGridOf(int32_t pictureWidth, int32_t pictureHeight);

// Replaces the list by one quad a byte of the text, glyphs of size x (picture width / 16)
// world units facing the camera, the line centred on (x, y, z).
void MakeText3D(const CameraAxes& axes, const char* text, float x, float y, float z, float size,
                const SpriteFrame& font, GrowArray<DeviceVertex>& list);

// Where the point (x, y, z) lands in the GL viewport (x, y, width, height) under the
// column-major matrices, in pixels from the viewport's top: false when its clip w is 0 and it
// has no place.
bool ProjectPoint(const float modelView[16], const float projection[16],
                  const int32_t viewport[4], float x, float y, float z, float* screenX,
                  float* screenY);
