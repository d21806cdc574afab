/*
 * Computes vertex data without calling GL. MakePolygonVertex converts pixel coordinates and a
 * packed colour for the shared polygon buffer. CameraAxesOf reads the camera's right and up
 * vectors from a model-view matrix, and MakeBillboard and MakeText3D build camera-facing quads
 * along them. ProjectPoint repeats the model-view and projection transform on the CPU to find a
 * point's pixel position. Texture coordinates use the sprite's picture-to-texture ratio, with v
 * measured upwards.
 */
#include "devices/gl_polygons.h"

#include <cstring>

GrowArray<PolygonVertex> gPolygonVertices;

namespace {

// For example, colour 0x0000FF with shift 0 and global alpha 0.5 gives 255 / 255 × 0.5 = 0.5 for
// red.
float ColourChannel(int32_t colour, int shift, float globalAlpha) {
  return float((uint32_t(colour) >> shift) & 0xFF) / 255.0f * globalAlpha;
}

struct Vector3 {
  float x, y, z;
};

Vector3 Scaled(const float axis[3], float factor) {
  return {axis[0] * factor, axis[1] * factor, axis[2] * factor};
}

DeviceVertex At(const Vector3& p, float u, float v) { return {p.x, p.y, p.z, u, v}; }

Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

PolygonVertex MakePolygonVertex(int32_t x, int32_t y, float u, float v, int32_t colour,
                                int32_t colourKey, float globalAlpha, const SpriteFrame* texture) {
  PolygonVertex vertex;
  vertex.x = float(x);
  vertex.y = float(y);
  // Without a texture, or with a zero texture size, u and v stay 0.
  if (texture != nullptr && texture->textureWidth > 0 && texture->textureHeight > 0) {
    vertex.u = u / float(texture->textureWidth);
    // Flips v. For example, a picture 48 high in a 64-high texture maps v 0 to 48/64 = 0.75 and v
    // 48 to 0, while u 32 in a 64-wide texture gives 0.5.
    vertex.v = (float(texture->pictureHeight) - v) / float(texture->textureHeight);
  }
  vertex.r = ColourChannel(colour, 0, globalAlpha);
  vertex.g = ColourChannel(colour, 8, globalAlpha);
  vertex.b = ColourChannel(colour, 16, globalAlpha);
  // Alpha is not scaled by the global alpha; only the colour channels are.
  vertex.a = colour == colourKey ? 0.0f : 1.0f;
  return vertex;
}

CameraAxes CameraAxesOf(const float modelView[16]) {
  // Elements 0, 4, 8 and 1, 5, 9 are the first two rows of the column-major rotation part, which
  // are the camera's right and up axes in world space.
  return {{modelView[0], modelView[4], modelView[8]}, {modelView[1], modelView[5], modelView[9]}};
}

void MakeBillboard(const CameraAxes& axes, float x, float y, float z, float scale,
                   const SpriteFrame& sprite, DeviceVertex corners[4]) {
  const Vector3 p{x, y, z};
  // e is a half extent: corners at p−e and p+e make the quad pictureWidth/2 wide. For example, a
  // 64-pixel picture gives e = 16 and a width of 32, times scale.
  const Vector3 e = Scaled(axes.right, float(sprite.pictureWidth >> 2) * scale);
  const Vector3 g = Scaled(axes.up, float(sprite.pictureHeight >> 1) * scale);
  const float uMax = sprite.UCovered();
  const float vMax = sprite.VCovered();
  // The corners run counter-clockwise from the bottom left, with v 0 on the bottom edge and vMax
  // on the top.
  corners[0] = At(p - e, 0, 0);
  corners[1] = At(p + e, uMax, 0);
  corners[2] = At(p + e + g, uMax, vMax);
  corners[3] = At(p - e + g, 0, vMax);
}

FontGrid FontGridOf(int32_t pictureWidth, int32_t pictureHeight) {
  // For example, a 128 × 256 font gives 16 rows of 256 glyphs, and a square one gives 8 rows of
  // 128.
  if (pictureHeight > pictureWidth) return {16, 256};
  return {8, 128};
}

void MakeText3D(const CameraAxes& axes, const char* text, float x, float y, float z, float size,
                const SpriteFrame& font, GrowArray<DeviceVertex>& list) {
  const FontGrid grid = FontGridOf(font.pictureWidth, font.pictureHeight);
  // For example, with VCovered 1 and 8 rows, each glyph row is 0.125 of v.
  const float glyphV = font.VCovered() / float(grid.rows);
  const float glyphU = font.UCovered() / 16.0f;
  // One glyph cell's pixel width times size; for example, a 256-wide picture gives 16 × size.
  const float edge = size * float(font.pictureWidth >> 4);
  const Vector3 r = Scaled(axes.right, edge);
  const Vector3 up = Scaled(axes.up, edge);
  const size_t length = std::strlen(text);
  // The line starts half its length in glyphs to the left, so 4 characters start 2 glyph widths
  // left of (x, y, z).
  const float half = float(length) / 2.0f;
  Vector3 corner = Vector3{x, y, z} - Vector3{r.x * half, r.y * half, r.z * half};

  // Cleared before appending, so the list holds only this text's quads; empty text leaves it
  // empty.
  list.Clear();
  for (size_t i = 0; i < length; ++i) {
    // Byte values wrap around the glyph count; for example, in a 128-glyph font byte 200 draws
    // glyph 72.
    const int32_t glyph = int32_t(static_cast<unsigned char>(text[i])) % grid.glyphs;
    const int32_t column = glyph % 16;
    const int32_t row = glyph / 16;
    const float left = glyphU * float(column);
    const float right = glyphU * float(column + 1);
    // Glyph row 0 is the picture's top, but v grows upwards. With 8 rows, row 0 spans v from 7/8
    // to 8/8 of VCovered.
    const float bottom = glyphV * float(grid.rows - 1 - row);
    const float top = glyphV * float(grid.rows - row);
    list.Append(At(corner, left, bottom));
    list.Append(At(corner + r, right, bottom));
    list.Append(At(corner + r + up, right, top));
    list.Append(At(corner + up, left, top));
    corner = corner + r;
  }
}

bool ProjectPoint(const float modelView[16], const float projection[16],
                  const int32_t viewport[4], float x, float y, float z, float* screenX,
                  float* screenY) {
  const float point[4] = {x, y, z, 1.0f};
  float eye[4];
  float clip[4];
  for (int row = 0; row < 4; ++row) {
    eye[row] = 0;
    // Column-major: element k*4+row sits in column k, so this multiplies the matrix by the point.
    for (int k = 0; k < 4; ++k) eye[row] += modelView[k * 4 + row] * point[k];
  }
  for (int row = 0; row < 4; ++row) {
    clip[row] = 0;
    for (int k = 0; k < 4; ++k) clip[row] += projection[k * 4 + row] * eye[k];
  }
  // Only a w of exactly 0 is rejected, which keeps the divide below from dividing by zero.
  if (clip[3] == 0.0f) return false;
  // For viewport (0, 0, 640, 480), ndcY 1 maps to 480 − 480 = 0, the viewport's top, and ndcX −1
  // maps to x 0.
  const float ndcX = clip[0] / clip[3];
  const float ndcY = clip[1] / clip[3];
  *screenX = float(viewport[0]) + (ndcX + 1.0f) * float(viewport[2]) * 0.5f;
  *screenY = float(viewport[3]) - (float(viewport[1]) + (ndcY + 1.0f) * float(viewport[3]) * 0.5f);
  return true;
}
