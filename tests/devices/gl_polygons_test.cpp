#include "devices/gl_polygons.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kKey = 0x8000FF;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(PolygonVertex, ColourChannelsAreWeightedByTheGlobalAlpha) {
  const struct {
    int32_t colour;
    float alpha;
    float r, g, b, a;
  } cases[] = {
      {0xFFFFFF, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f},  // white at half alpha
      {0x0000FF, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},  // red is the low byte
      {0xFF0000, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
      {0x336699, 1.0f, 0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f, 1.0f},
      {kKey, 1.0f, 1.0f, 0.0f, 128 / 255.0f, 0.0f},  // the colour key is transparent
      {0xFFFFFF, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    const PolygonVertex v = MakePolygonVertex(3, -4, 0, 0, c.colour, kKey, c.alpha, nullptr);
    EXPECT_FLOAT_EQ(v.r, c.r) << std::hex << c.colour;
    EXPECT_FLOAT_EQ(v.g, c.g) << std::hex << c.colour;
    EXPECT_FLOAT_EQ(v.b, c.b) << std::hex << c.colour;
    EXPECT_EQ(v.a, c.a) << std::hex << c.colour;
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, -4.0f);
  }
}

TEST(PolygonVertex, TextureCoordinatesArePicturePixelsOfTheBottomUpTexture) {
  const SpriteFrame picture{64, 32, 64, 32};
  PolygonVertex v = MakePolygonVertex(0, 0, 32, 8, 0, kKey, 1, &picture);
  EXPECT_FLOAT_EQ(v.u, 0.5f);
  EXPECT_FLOAT_EQ(v.v, 0.75f);
  // An off-screen screen's picture fills only part of its power-of-two texture.
  const SpriteFrame offscreen{100, 1, 128, 2};
  v = MakePolygonVertex(0, 0, 100, 0, 0, kKey, 1, &offscreen);
  EXPECT_FLOAT_EQ(v.u, 100.0f / 128);
  EXPECT_FLOAT_EQ(v.v, 0.5f);
  // Without a texture, and for a sprite without one, u and v are not used.
  const SpriteFrame empty{0, 0, -1, -1};
  for (const SpriteFrame* texture : {static_cast<const SpriteFrame*>(nullptr), &empty}) {
    v = MakePolygonVertex(0, 0, 10, 10, 0, kKey, 1, texture);
    EXPECT_EQ(v.u, 0.0f);
    EXPECT_EQ(v.v, 0.0f);
  }
}

void ExpectVertex(const DeviceVertex& v, float x, float y, float z, float u, float w) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
  EXPECT_FLOAT_EQ(v.u, u);
  EXPECT_FLOAT_EQ(v.v, w);
}

TEST(Billboard, IsHalfThePictureStandingOnItsPosition) {
  DeviceVertex corners[4];
  MakeBillboard(CameraAxesOf(kIdentity), 10, 20, 30, 1.0f, SpriteFrame{64, 32, 64, 32}, corners);
  ExpectVertex(corners[0], -6, 20, 30, 0, 0);
  ExpectVertex(corners[1], 26, 20, 30, 1, 0);
  ExpectVertex(corners[2], 26, 36, 30, 1, 1);
  ExpectVertex(corners[3], -6, 36, 30, 0, 1);

  // Scale 2, and a picture in a larger texture: the texture coordinates stop at its edge.
  MakeBillboard(CameraAxesOf(kIdentity), 0, 0, 0, 2.0f, SpriteFrame{100, 1, 128, 2}, corners);
  ExpectVertex(corners[0], -50, 0, 0, 0, 0);
  ExpectVertex(corners[2], 50, 0, 0, 100.0f / 128, 0.5f);
}

TEST(Billboard, FacesTheCamera) {
  // The camera turned 90 degrees about y: its right vector is world -z, up stays y.
  const float turned[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
  DeviceVertex corners[4];
  MakeBillboard(CameraAxesOf(turned), 0, 0, 0, 1.0f, SpriteFrame{64, 32, 64, 32}, corners);
  ExpectVertex(corners[0], 0, 0, 16, 0, 0);
  ExpectVertex(corners[1], 0, 0, -16, 1, 0);
  ExpectVertex(corners[2], 0, 16, -16, 1, 1);
}

TEST(Text3D, GlyphQuadsAreCentredAndCutFromTheFontGrid) {
  GrowArray<DeviceVertex> list;
  list.Append(DeviceVertex{});  // the list is replaced, not added to
  MakeText3D(CameraAxesOf(kIdentity), "AB", 1, 2, 3, 1.0f, SpriteFrame{128, 64, 128, 64}, list);
  ASSERT_EQ(list.Count(), 8);
  // 'A' (65): column 1, row 4 of 8; glyphs of 8 x 8 units from x = 1 - 8.
  ExpectVertex(list[0], -7, 2, 3, 1 / 16.0f, 3 / 8.0f);
  ExpectVertex(list[1], 1, 2, 3, 2 / 16.0f, 3 / 8.0f);
  ExpectVertex(list[2], 1, 10, 3, 2 / 16.0f, 4 / 8.0f);
  ExpectVertex(list[3], -7, 10, 3, 1 / 16.0f, 4 / 8.0f);
  // 'B' (66): the next column, one glyph further right.
  ExpectVertex(list[4], 1, 2, 3, 2 / 16.0f, 3 / 8.0f);
  ExpectVertex(list[6], 9, 10, 3, 3 / 16.0f, 4 / 8.0f);
}

TEST(Text3D, GlyphNumbersWrapAtTheFontsGlyphCount) {
  GrowArray<DeviceVertex> list;
  const char text[] = {char(200), 0};
  // 128 glyphs: byte 200 is glyph 72, column 8, row 4 of 8.
  MakeText3D(CameraAxesOf(kIdentity), text, 0, 0, 0, 0.5f, SpriteFrame{128, 64, 128, 64}, list);
  ExpectVertex(list[0], -2, 0, 0, 8 / 16.0f, 3 / 8.0f);
  ExpectVertex(list[2], 2, 4, 0, 9 / 16.0f, 4 / 8.0f);
  // A picture taller than wide holds 256 glyphs: byte 200 is column 8, row 12 of 16.
  MakeText3D(CameraAxesOf(kIdentity), text, 0, 0, 0, 1.0f, SpriteFrame{128, 256, 128, 256}, list);
  ExpectVertex(list[0], -4, 0, 0, 8 / 16.0f, 3 / 16.0f);
  ExpectVertex(list[2], 4, 8, 0, 9 / 16.0f, 4 / 16.0f);
}

TEST(Text3D, AFontWithoutAPictureGivesUntexturedPointQuads) {
  GrowArray<DeviceVertex> list;
  MakeText3D(CameraAxesOf(kIdentity), "Hi", 5, 6, 7, 1.0f, SpriteFrame{0, 0, -1, -1}, list);
  ASSERT_EQ(list.Count(), 8);
  for (const DeviceVertex& v : list) ExpectVertex(v, 5, 6, 7, 0, 0);
  MakeText3D(CameraAxesOf(kIdentity), "", 5, 6, 7, 1.0f, SpriteFrame{128, 64, 128, 64}, list);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
