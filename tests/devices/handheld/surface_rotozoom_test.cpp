/*
 * Tests the fixed-point sine and cosine helpers and Surface565::RotoZoom, which turns a sprite
 * into a square surface with a key-coloured border, and then checks how that square is blitted and
 * stretched onto the screen. FixedRotation gives sine and cosine scaled so that 65536 stands for
 * 1.0, and ParabolaSine approximates the sine of an angle in degrees. The RotoZoom tests compare
 * each result pixel with ExpectedRotated, which restates the same fixed-point mapping directly.
 * Fixture helpers such as MakeNumbered, MakeSurface, At and CountDrawn build the source pictures
 * and read the screen back.
 */
#include "devices/handheld/surface_rotozoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "surface_fixture.h"

namespace {

using SurfaceRotoZoom = SurfaceTest;

// Each angle must give the same fixed-point pair as its equivalent between 0 and 360, so sin 30 =
// 0.5 gives 32768. For example, 450 and -630 both land on 90, and 720000 lands on 0.
TEST(FastSine, FixedPointValuesOfCommonAngles) {
  struct Case {
    double degrees;
    int32_t sine, cosine;
  } cases[] = {
      {0, 0, 65536},       {30, 32768, 56797},   {45, 46387, 46387},  {90, 65536, 0},
      {180, 0, -65536},    {270, -65536, 0},     {360, 0, 65536},     {-90, -65536, 0},
      {450, 65536, 0},     {-630, 65536, 0},     {720.0 * 1000, 0, 65536},
  };
  for (const Case& c : cases) {
    const FixedSineCosine turn = FixedRotation(c.degrees);
    EXPECT_EQ(turn.sine, c.sine) << c.degrees;
    EXPECT_EQ(turn.cosine, c.cosine) << c.degrees;
  }
}

// Covers two full turns in each direction in half-degree steps. 0.0011 is the largest error
// allowed against std::sin.
TEST(FastSine, StaysCloseToTheSine) {
  for (double degrees = -720; degrees <= 720; degrees += 0.5) {
    ASSERT_NEAR(ParabolaSine(degrees), std::sin(degrees * M_PI / 180), 0.0011) << degrees;
  }
}

// 1e300 must reduce as fmod does rather than loop toward range. NaN and both infinities give sine
// 0, and -infinity gives cosine 65536, the same pair as angle 0.
TEST(FastSine, HugeAndNonFiniteAnglesEndQuickly) {
  EXPECT_NEAR(ParabolaSine(1e300), std::sin(std::fmod(1e300, 360.0) * M_PI / 180), 0.0011);
  EXPECT_EQ(ParabolaSine(std::numeric_limits<double>::quiet_NaN()), 0.0);
  EXPECT_EQ(ParabolaSine(std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(FixedRotation(-std::numeric_limits<double>::infinity()).cosine, 65536);
}

// The rotation as a plain formula for every result pixel.
uint16_t ExpectedRotated(const Surface565& source, double angle, int32_t side, int32_t j,
                         int32_t i) {
  const FixedSineCosine turn = FixedRotation(angle);
  const int64_t t = side / 2;
  // Offsets from the square's centre t are turned by the fixed-point matrix, with >> 16 dropping
  // the fraction, and then added to the source centre. For example, at angle 0 with side 28 and a
  // 10x20 source, pixel (9, 4) gives x = 5 + (9 - 14) = 0 and y = 10 + (4 - 14) = 0.
  const int64_t x = source.width / 2 + (((j - t) * turn.cosine) >> 16) - (((i - t) * turn.sine) >> 16);
  const int64_t y = source.height / 2 + (((j - t) * turn.sine) >> 16) + (((i - t) * turn.cosine) >> 16);
  // Points that fall outside the source read as its key, and these form the transparent border.
  if (x < 0 || y < 0 || x >= source.width || y >= source.height) return source.key;
  return source.Pixel(int32_t(x), int32_t(y));
}

// The side is the longer side times 1.42, truncated: 20 gives 28.4, so 28; 64 gives 90.88, so 90;
// and 1 gives 1.
TEST_F(SurfaceRotoZoom, ResultIsASquareOfSideLongerSideTimes142Percent) {
  Surface565 result;
  MakeNumbered(10, 20).RotoZoom(15, result);
  EXPECT_EQ(result.width, 28);
  EXPECT_EQ(result.height, 28);
  MakeNumbered(64, 64).RotoZoom(30, result);
  EXPECT_EQ(result.width, 90);
  MakeNumbered(1, 1).RotoZoom(30, result);
  EXPECT_EQ(result.width, 1);
}

// At angle 0 the picture is copied unturned into the middle. The result takes the source's key,
// and hasKey is set because the border is key.
TEST_F(SurfaceRotoZoom, AngleZeroCentresThePictureInAKeyBorder) {
  const Surface565 sprite = MakeNumbered(10, 20);
  Surface565 result;
  sprite.RotoZoom(0, result);
  ASSERT_EQ(result.width, 28);
  EXPECT_EQ(result.key, sprite.key);
  EXPECT_TRUE(result.hasKey);
  // Source (0, 0) lands at ((28 - 10) / 2, (28 - 20) / 2).
  for (int y = 0; y < 28; ++y) {
    for (int x = 0; x < 28; ++x) {
      const bool inside = x >= 9 && x < 19 && y >= 4 && y < 24;
      ASSERT_EQ(result.Pixel(x, y), inside ? sprite.Pixel(x - 9, y - 4) : sprite.key) << x << "," << y;
    }
  }
}

// The mark at (8, 4) is 4 right of the centre (4, 4). The side is 12 (9 × 1.42 = 12.78), so the
// centre is 6, and a quarter turn puts the mark 4 above it at (6, 2).
TEST_F(SurfaceRotoZoom, PositiveAnglesTurnCounterClockwise) {
  // A mark right of the centre moves above it.
  const Surface565 sprite = MakeSurface(9, 9, [](int x, int y) {
    return x == 8 && y == 4 ? uint16_t(0xF800) : uint16_t(0x0000);
  });
  Surface565 result;
  sprite.RotoZoom(90, result);
  ASSERT_EQ(result.width, 12);
  int marks = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) marks += result.Pixel(x, y) == 0xF800;
  }
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(result.Pixel(6, 2), 0xF800);
}

// Key pixels on the diagonal mean key colour comes from inside the picture as well as from the
// border. The side is 18 (13 × 1.42 = 18.46). hasKey must be true exactly when some result pixel
// equals the key.
TEST_F(SurfaceRotoZoom, EveryPixelFollowsTheFixedPointRotation) {
  const Surface565 sprite = MakeSurface(13, 7, [](int x, int y) {
    return x == y ? rgb565::kDefaultKey : uint16_t(y * 256 + x);
  });
  for (double angle : {30.0, -45.0, 200.0, 359.0, 1000.0}) {
    Surface565 result;
    sprite.RotoZoom(angle, result);
    ASSERT_EQ(result.width, 18);
    bool keyFound = false;
    for (int i = 0; i < 18; ++i) {
      for (int j = 0; j < 18; ++j) {
        const uint16_t expected = ExpectedRotated(sprite, angle, 18, j, i);
        ASSERT_EQ(result.Pixel(j, i), expected) << angle << ": " << j << "," << i;
        keyFound |= expected == sprite.key;
      }
    }
    EXPECT_EQ(result.hasKey, keyFound);
  }
}

// A 1x1 square has no border, and its only pixel is not the key.
TEST_F(SurfaceRotoZoom, ResultWithoutKeyPixelsHasNoKeyFlag) {
  Surface565 result;
  MakeFilled(1, 1, 0x0001).RotoZoom(0, result);
  EXPECT_FALSE(result.hasKey);
}

// Source and result may be the same surface. The result must match one made into a separate
// surface, so the turn must not read pixels it has already overwritten. 10 × 1.42 gives side 14.
TEST_F(SurfaceRotoZoom, CanTurnAPictureIntoItself) {
  Surface565 sprite = MakeNumbered(10, 10);
  Surface565 expected;
  sprite.RotoZoom(30, expected);
  sprite.RotoZoom(30, sprite);
  ASSERT_EQ(sprite.width, 14);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) ASSERT_EQ(sprite.Pixel(x, y), expected.Pixel(x, y));
  }
}

// An empty source empties a result that already had pixels, and it replaces the result's key
// 0x1111 with its own.
TEST_F(SurfaceRotoZoom, AnEmptyPictureGivesAnEmptyResult) {
  Surface565 empty;
  Surface565 result = MakeNumbered(4, 4);
  result.key = 0x1111;
  empty.RotoZoom(30, result);
  EXPECT_FALSE(result.HasPixels());
  EXPECT_EQ(result.width, 0);
  EXPECT_EQ(result.key, empty.key);
}

// Blitting the square at the sprite position minus the border offsets (9, 4) puts the sprite back
// unturned at (50, 60). Key border pixels are skipped, so only 200 are drawn.
TEST_F(SurfaceRotoZoom, TheRotatedSquareBlitsAboutTheSpriteCentre) {
  const Surface565 sprite = MakeNumbered(10, 20);
  Surface565 turned;
  sprite.RotoZoom(0, turned);
  turned.Blit(50 - 9, 60 - 4);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) ASSERT_EQ(At(50 + x, 60 + y), sprite.Pixel(x, y));
  }
  EXPECT_EQ(CountDrawn(), 10 * 20);  // the border is key
}

}  // namespace

namespace {

// Drawing with a zoom stretches the rotated square over the zoomed square, as the sprite
// command does.
TEST_F(SurfaceRotoZoom, TheRotatedSquareStretchesToAZoom) {
  // 4 × 1.42 = 5.68 gives a side of 5, which is then stretched to 10x10.
  const Surface565 sprite = MakeNumbered(4, 4);
  Surface565 turned;
  sprite.RotoZoom(90, turned);
  ASSERT_EQ(turned.width, 5);
  turned.BlitStretched(100, 100, 110, 110);  // zoom 2
  // Step 65536 / 10 = 6553 reads source (6553 * 5k) >> 16: 0 0 0 1 1 2 2 3 3 4.
  const int source[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4};
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Key pixels of the square are skipped during the stretch, so the background shows through
      // there.
      const uint16_t pixel = turned.Pixel(source[x], source[y]);
      ASSERT_EQ(At(100 + x, 100 + y), pixel == turned.key ? kBackground : pixel) << x << "," << y;
    }
  }
  // Turned counter-clockwise: the sprite's top-right pixel is now at the top left.
  EXPECT_EQ(At(100, 103), sprite.Pixel(3, 0));
}

}  // namespace
