/*
 * Tests Surface565 drawing onto the back buffer: opaque, keyed and blended blits placed relative
 * to the viewport and cut by it, empty pictures and far placements that draw nothing, and
 * BlitToScreen, which ignores viewport, key and blend. A last test checks that the keyed row blend
 * gives the same pixel as the video driver's blend function for every blend factor.
 */
#include <gtest/gtest.h>

#include <random>

#include "devices/handheld/surface_blend.h"
#include "surface_fixture.h"

namespace {

using SurfaceBlit = SurfaceTest;

TEST_F(SurfaceBlit, OpaqueBlitLeftOfAndAboveTheScreenShowsTheLowerRightPart) {
  const Surface565 sprite = MakeNumbered(32, 32);
  ASSERT_FALSE(sprite.hasKey);
  sprite.Blit(-10, -10);
  // Placed at -10, the first 10 rows and columns fall off; 32 - 10 = 22 remain each way, so 22 ×
  // 22 pixels are drawn.
  EXPECT_EQ(At(0, 0), sprite.Pixel(10, 10));
  EXPECT_EQ(At(21, 21), sprite.Pixel(31, 31));
  EXPECT_EQ(At(22, 0), kBackground);
  EXPECT_EQ(At(0, 22), kBackground);
  EXPECT_EQ(CountDrawn(), 22 * 22);
}

TEST_F(SurfaceBlit, BlitIsPlacedAtTheViewportAndCutByIt) {
  SetViewport(100, 50, 50, 50);
  const Surface565 sprite = MakeNumbered(64, 64);
  // Blit coordinates count from the viewport's corner (100, 50), and the 64 × 64 sprite is cut to
  // the viewport's 50 × 50.
  sprite.Blit(0, 0);
  EXPECT_EQ(At(100, 50), sprite.Pixel(0, 0));
  EXPECT_EQ(At(149, 99), sprite.Pixel(49, 49));
  EXPECT_EQ(At(150, 50), kBackground);
  EXPECT_EQ(CountDrawn(), 50 * 50);
}

TEST_F(SurfaceBlit, KeyedBlitCutByTheViewportSkipsKeyPixels) {
  SetViewport(20, 10, 100, 100);
  // A 16 x 16 ring: key inside, opaque colour around.
  const Surface565 ring = MakeSurface(16, 16, [](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
    return edge ? uint16_t(0x07E0) : rgb565::kDefaultKey;
  });
  ASSERT_TRUE(ring.hasKey);
  ring.Blit(-8, 92);  // the left half is cut by the viewport's left edge, the bottom by its bottom
  // The top edge (row 0 of the ring, its columns 8..15) lands at screen row 102.
  for (int x = 20; x < 28; ++x) EXPECT_EQ(At(x, 102), 0x07E0) << x;
  // Rows 1..7: only the right edge (column 15) is opaque; the inside keeps the background.
  for (int y = 103; y < 110; ++y) {
    EXPECT_EQ(At(27, y), 0x07E0) << y;
    for (int x = 20; x < 27; ++x) EXPECT_EQ(At(x, y), kBackground) << x << "," << y;
  }
  EXPECT_EQ(At(19, 102), kBackground);  // left of the viewport
  EXPECT_EQ(At(27, 110), kBackground);  // below the viewport
  // 8 pixels of the top edge plus 7 of the right column.
  EXPECT_EQ(CountDrawn(), 8 + 7);
}

TEST_F(SurfaceBlit, BlendedBlitsCombineEveryNonKeyPixelInsideTheViewport) {
  SetViewport(10, 10, 20, 20);
  FillScreen(0x0000);
  const Surface565 sprite = MakeSurface(8, 8, [](int x, int) {
    return x == 0 ? rgb565::kDefaultKey : uint16_t(0xFFFF);
  });
  struct Case {
    int factor;
    uint16_t expected;
  } cases[] = {{-128, 0x7BEF}, {128, 0x7BEF}, {-255, 0xF7DE}, {255, 0xF7DE}};
  for (const Case& c : cases) {
    FillScreen(0x0000);
    gVideo.SetBlend(c.factor);
    sprite.Blit(16, -4);  // screen columns 26..33, rows 6..13: cut at x 30 and y 10
    // Blending is switched off again before the next case.
    gVideo.SetBlend(0);
    for (int y = 10; y < 14; ++y) {
      for (int x = 27; x < 30; ++x) ASSERT_EQ(At(x, y), c.expected) << c.factor << " " << x;
      EXPECT_EQ(At(26, y), 0x0000) << "the key column is skipped";
      EXPECT_EQ(At(30, y), 0x0000) << "right of the viewport";
    }
    EXPECT_EQ(At(27, 9), 0x0000);   // above the viewport
    EXPECT_EQ(At(27, 14), 0x0000);  // below the sprite
  }
}

TEST_F(SurfaceBlit, BlendedBlitIsAddedToWhatIsThere) {
  FillScreen(0x0010);
  const Surface565 sprite = MakeFilled(4, 4, 0x001F);
  gVideo.SetBlend(255);
  sprite.Blit(0, 0);
  // The second additive blit would push blue past its top; it stays at 0x001F.
  sprite.Blit(0, 0);
  EXPECT_EQ(At(0, 0), 0x001F);  // saturated
  gVideo.SetBlend(-128);
  FillScreen(0xF800);
  sprite.Blit(1, 1);
  // Here a factor of -128 mixes as BlendAlpha does with 128.
  EXPECT_EQ(At(1, 1), rgb565::BlendAlpha(0x001F, 0xF800, 128));
  // The blit starts at (1, 1), so (0, 0) keeps the fill.
  EXPECT_EQ(At(0, 0), 0xF800);
}

TEST_F(SurfaceBlit, EmptyPicturesDrawNothing) {
  Surface565 empty;
  empty.Blit(0, 0);
  empty.BlitToScreen();
  empty.BlitStretched(0, 0, 10, 10);
  // Blended mode draws nothing for an empty picture either.
  gVideo.SetBlend(-128);
  empty.Blit(0, 0);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SurfaceBlit, PlacementsFarOutsideDrawNothing) {
  const Surface565 sprite = MakeNumbered(32, 32);
  // -33 and 320 place the 32-wide sprite just beyond the left and right edges, and the int limits
  // far beyond them.
  for (int32_t far : {INT32_MIN, -33, 320, INT32_MAX}) {
    sprite.Blit(far, 0);
    sprite.Blit(0, far);
    sprite.BlitStretched(far, 0, far, 10);
  }
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(SurfaceBlit, BlitToScreenCopiesTheTopLeftScreenfulIgnoringKeyViewportAndBlend) {
  Surface565 big = MakeSurface(400, 300, [](int x, int y) {
    // Masked with 0x7FFF the other pixels never equal the default key 0xF810, whose top bit is
    // set; the key pixels themselves are copied as they are.
    return (x + y) % 7 == 0 ? rgb565::kDefaultKey : uint16_t((x * 3 + y) & 0x7FFF);
  });
  ASSERT_TRUE(big.hasKey);
  SetViewport(50, 50, 10, 10);
  gVideo.SetBlend(-128);
  // Despite viewport and blend, the top-left 320 × 240 of the 400 × 300 picture is copied.
  big.BlitToScreen();
  gVideo.SetBlend(0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(At(x, y), big.Pixel(x, y)) << x << "," << y;
  }
}

TEST_F(SurfaceBlit, BlitToScreenOfASmallPictureCoversOnlyItsSize) {
  const Surface565 small = MakeNumbered(10, 5);
  small.BlitToScreen();
  EXPECT_EQ(At(9, 4), small.Pixel(9, 4));
  EXPECT_EQ(At(10, 0), kBackground);
  EXPECT_EQ(At(0, 5), kBackground);
  EXPECT_EQ(CountDrawn(), 10 * 5);
}

}  // namespace

namespace {

// Sprites blend through the row loops, rectangles and lines through the driver's per-pixel
// functions: both must give the same pixels.
TEST(BlendAgreement, RowLoopsMatchTheDriversBlendFunctions) {
  // A fixed seed gives the same samples on every run.
  std::mt19937 random(3);
  // All 511 factors, 200 random pixel pairs each.
  for (int factor = -255; factor <= 255; ++factor) {
    gVideo.SetBlend(factor);
    for (int sample = 0; sample < 200; ++sample) {
      const uint16_t source = uint16_t(random());
      uint16_t byDriver = uint16_t(random());
      uint16_t byRow = byDriver;
      gVideo.blend(&byDriver, source);
      // The key source + 1 never equals the source, so the single pixel is always blended.
      BlendRowKeyed565(&source, &byRow, 1, factor, uint16_t(source + 1));
      ASSERT_EQ(byRow, byDriver) << factor << " " << source;
    }
  }
  // Blending is left off for whatever runs next.
  gVideo.SetBlend(0);
}

}  // namespace
