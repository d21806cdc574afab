#include <gtest/gtest.h>

#include <climits>

#include "surface_fixture.h"

namespace {

using SurfaceStretch = SurfaceTest;

TEST_F(SurfaceStretch, DoublesEachPixel) {
  const Surface565 sprite = MakeNumbered(2, 2);
  sprite.BlitStretched(0, 0, 4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(x, y), sprite.Pixel(x / 2, y / 2)) << x << "," << y;
  }
  EXPECT_EQ(CountDrawn(), 16);
}

TEST_F(SurfaceStretch, ShrinksByTheFixedPointSteps) {
  // Width 3 onto 2: step 32768 reads columns 0 and 1; height 4 onto 3: step 21845 reads rows
  // (21845 * 4r) >> 16 = 0, 1, 2.
  const Surface565 sprite = MakeNumbered(3, 4);
  sprite.BlitStretched(5, 5, 7, 8);
  const int rows[] = {0, 1, 2};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(At(5, 5 + r), sprite.Pixel(0, rows[r]));
    EXPECT_EQ(At(6, 5 + r), sprite.Pixel(1, rows[r]));
  }
  EXPECT_EQ(CountDrawn(), 6);
}

TEST_F(SurfaceStretch, ReversedCornersDrawThePictureUpright) {
  const Surface565 sprite = MakeNumbered(4, 4);
  sprite.BlitStretched(10, 10, 6, 6);  // both corners reversed: same as (6, 6) to (10, 10)
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(6 + x, 6 + y), sprite.Pixel(x, y));
  }
  FillScreen(kBackground);
  sprite.BlitStretched(6, 10, 10, 6);  // only y reversed
  EXPECT_EQ(At(6, 6), sprite.Pixel(0, 0));
  EXPECT_EQ(At(9, 9), sprite.Pixel(3, 3));
  EXPECT_EQ(CountDrawn(), 16);
}

TEST_F(SurfaceStretch, ZeroWidthOrHeightDrawsNothing) {
  const Surface565 sprite = MakeNumbered(4, 4);
  sprite.BlitStretched(5, 5, 5, 20);
  sprite.BlitStretched(5, 5, 20, 5);
  sprite.BlitStretched(5, 5, 5, 5);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SurfaceStretch, IsPlacedAtTheViewportAndCutWithoutShiftingThePicture) {
  SetViewport(10, 10, 4, 4);
  const Surface565 sprite = MakeNumbered(2, 2);
  // 8 x 8 from (-2, -2): destination columns 2..5 are visible and read source k / 4.
  sprite.BlitStretched(-2, -2, 6, 6);
  const int source[] = {0, 0, 1, 1};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(At(10 + x, 10 + y), sprite.Pixel(source[x], source[y])) << x << "," << y;
    }
  }
  EXPECT_EQ(CountDrawn(), 16);
}

TEST_F(SurfaceStretch, HugeRectanglesAreSafe) {
  const Surface565 sprite = MakeNumbered(3, 3);
  sprite.BlitStretched(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // The steps are 0 for such a size: every visible pixel reads the first one.
  for (int y = 0; y < kHeight; y += 17) {
    for (int x = 0; x < kWidth; x += 13) ASSERT_EQ(At(x, y), sprite.Pixel(0, 0));
  }
  sprite.BlitStretched(INT32_MAX, INT32_MAX, INT32_MIN, 0);
}

TEST_F(SurfaceStretch, KeyPixelsAreSkippedAndBlendingApplies) {
  const Surface565 sprite = MakeSurface(2, 1, [](int x, int) {
    return x == 0 ? rgb565::kDefaultKey : uint16_t(0xFFFF);
  });
  ASSERT_TRUE(sprite.hasKey);
  sprite.BlitStretched(0, 0, 4, 2);
  EXPECT_EQ(At(0, 0), kBackground);
  EXPECT_EQ(At(1, 1), kBackground);
  EXPECT_EQ(At(2, 0), 0xFFFF);
  EXPECT_EQ(At(3, 1), 0xFFFF);

  FillScreen(0x0000);
  gVideo.SetBlend(-128);
  sprite.BlitStretched(0, 0, 4, 2);
  EXPECT_EQ(At(0, 0), 0x0000);
  EXPECT_EQ(At(3, 1), 0x7BEF);
}

TEST_F(SurfaceStretch, WithoutKeyPixelsTheKeyColourIsCopied) {
  // An opaque pixel whose colour happens to be the key: the picture has no key pixels, so an
  // unblended copy draws it.
  RGBAImage image;
  ASSERT_TRUE(image.Allocate(1, 1));
  uint8_t* rgba = image.Pixel(0, 0);
  rgba[0] = 255, rgba[1] = 0, rgba[2] = 128, rgba[3] = 255;
  Surface565 sprite;
  sprite.FromImage(image, 0x8000FF);
  ASSERT_FALSE(sprite.hasKey);
  sprite.BlitStretched(0, 0, 2, 2);
  EXPECT_EQ(At(1, 1), 0xF810);
}

}  // namespace
