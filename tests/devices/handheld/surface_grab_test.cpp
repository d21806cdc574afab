/*
 * Tests Surface565::GrabScreen and CopyScreen, which take pictures from the back buffer. The
 * fixture writes a value made of its position into each screen pixel, so every grabbed pixel shows
 * where it came from. The cases cover corners relative to the viewport, reversed corners, parts
 * outside the viewport becoming the key, key-coloured screen pixels, grabs with nothing inside the
 * viewport, and the whole-screen copy.
 */
#include <gtest/gtest.h>

#include <climits>

#include "surface_fixture.h"

namespace {

class SurfaceGrab : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    // Every screen pixel holds its own position, never the default key.
    uint16_t* screen = Screen();
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) screen[y * kWidth + x] = ScreenPixel(x, y);
    }
  }
  // x mod 256 in the low bits, y mod 64 from bit 9 up.
  static uint16_t ScreenPixel(int x, int y) { return uint16_t((y % 64) << 9 | (x % 256)); }
};

TEST_F(SurfaceGrab, TakesTheRectangleOfTheBackBuffer) {
  Surface565 grab;
  // The second corner is left out: 15 - 5 = 10 columns and 11 - 6 = 5 rows; no screen pixel equals
  // the key, so hasKey stays false.
  grab.GrabScreen(5, 6, 15, 11, 0x8000FF);
  ASSERT_TRUE(grab.HasPixels());
  EXPECT_EQ(grab.width, 10);
  EXPECT_EQ(grab.height, 5);
  EXPECT_FALSE(grab.hasKey);
  EXPECT_EQ(grab.key, 0xF810);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(grab.Pixel(x, y), ScreenPixel(5 + x, 6 + y));
  }
}

TEST_F(SurfaceGrab, IsTakenRelativeToTheViewport) {
  SetViewport(100, 50, 50, 50);
  Surface565 grab;
  grab.GrabScreen(0, 0, 10, 10, 0x8000FF);
  EXPECT_EQ(grab.Pixel(0, 0), ScreenPixel(100, 50));
  EXPECT_EQ(grab.Pixel(9, 9), ScreenPixel(109, 59));
  EXPECT_FALSE(grab.hasKey);
}

TEST_F(SurfaceGrab, ReversedCornersGiveTheSizeFromTheFirstCorner) {
  Surface565 grab;
  // Width 10 - 5 = 5 and height 20 - 12 = 8, read from the first corner on.
  grab.GrabScreen(10, 20, 5, 12, 0x8000FF);
  EXPECT_EQ(grab.width, 5);
  EXPECT_EQ(grab.height, 8);
  EXPECT_EQ(grab.Pixel(0, 0), ScreenPixel(10, 20));
}

TEST_F(SurfaceGrab, PartlyOutsideTheViewportTheRestIsTransparent) {
  SetViewport(20, 20, 100, 100);
  Surface565 grab;
  // Columns -5 to 4 and rows 95 to 104 of the viewport: only grab columns 5 to 9 and rows 0 to 4
  // lie inside, at screen x 20 to 24 and y 115 to 119; the rest is the key 0x0000 of colour 0.
  grab.GrabScreen(-5, 95, 5, 105, 0x000000);
  ASSERT_TRUE(grab.HasPixels());
  EXPECT_EQ(grab.width, 10);
  EXPECT_EQ(grab.key, 0x0000);
  EXPECT_TRUE(grab.hasKey);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && y < 5;
      EXPECT_EQ(grab.Pixel(x, y), inside ? ScreenPixel(20 + x - 5, 115 + y) : 0) << x << "," << y;
    }
  }
}

TEST_F(SurfaceGrab, AScreenPixelOfTheKeyColourMakesItTransparent) {
  Screen()[3 * kWidth + 4] = 0xF810;
  Surface565 grab;
  // Screen pixel (4, 3) now equals the key, so the grab holds one transparent pixel.
  grab.GrabScreen(0, 0, 8, 8, 0x8000FF);
  EXPECT_TRUE(grab.hasKey);
  // Drawn back elsewhere the key pixel lets the screen show through.
  grab.Blit(100, 100);
  EXPECT_EQ(At(104, 103), ScreenPixel(104, 103));
  EXPECT_EQ(At(103, 103), ScreenPixel(3, 3));
}

TEST_F(SurfaceGrab, NothingInTheViewportGivesThatSizeWithoutPixels) {
  SetViewport(100, 100, 50, 50);
  Surface565 grab = MakeNumbered(4, 4);
  const Surface565 opaque = MakeNumbered(8, 8);
  struct Case {
    int32_t x1, y1, x2, y2, width, height;
  };
  // Each rectangle lies wholly outside the viewport's 0 to 49 or has no width; the last spans more
  // than int, and the width expected for it is INT32_MAX.
  const Case cases[] = {
      {-20, 0, -10, 10, 10, 10},
      {50, 0, 60, 12, 10, 12},
      {0, 50, 10, 60, 10, 10},
      {-10, -10, 0, 0, 10, 10},
      {5, 5, 5, 20, 0, 15},
      {INT32_MIN, INT32_MIN, INT32_MIN + 10, INT32_MIN + 10, 10, 10},
      {INT32_MIN, 60, INT32_MAX, 70, INT32_MAX, 10},
  };
  for (const Case& c : cases) {
    grab.GrabScreen(c.x1, c.y1, c.x2, c.y2, 0x8000FF);
    EXPECT_FALSE(grab.HasPixels()) << c.x1 << "," << c.y1;
    EXPECT_EQ(grab.width, c.width) << c.x1 << "," << c.y1;
    EXPECT_EQ(grab.height, c.height) << c.x1 << "," << c.y1;
    EXPECT_FALSE(grab.hasKey);
    grab.Blit(-100, -100);
    grab.BlitStretched(-100, -100, 0, 0);
    EXPECT_FALSE(grab.Collides(0, 0, opaque, 0, 0));
    EXPECT_FALSE(opaque.Collides(0, 0, grab, 0, 0));
  }
  // The viewport's corner still holds its own screen pixel, so none of the blits drew.
  EXPECT_EQ(At(100, 100), ScreenPixel(100, 100));
}

TEST_F(SurfaceGrab, CopyScreenTakesTheWholeBackBufferWithoutKeyPixels) {
  Screen()[0] = 0xF810;
  SetViewport(10, 10, 10, 10);
  Surface565 copy;
  // The viewport is ignored, and the key-coloured pixel at (0, 0) stays an ordinary pixel.
  copy.CopyScreen();
  ASSERT_EQ(copy.width, kWidth);
  ASSERT_EQ(copy.height, kHeight);
  EXPECT_FALSE(copy.hasKey);
  EXPECT_EQ(copy.Pixel(0, 0), 0xF810);
  EXPECT_EQ(copy.Pixel(319, 239), ScreenPixel(319, 239));
}

}  // namespace
