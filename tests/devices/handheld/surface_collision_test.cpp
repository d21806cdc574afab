/*
 * Tests Surface565::Collides, which reports whether two placed pictures share a position where
 * both have a non-key pixel: edge contact against a single pixel of overlap, key pixels, each
 * picture's own key, the overlap region alone, and empty pictures and positions at the int limits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "surface_fixture.h"

namespace {

using SurfaceCollision = SurfaceTest;

TEST_F(SurfaceCollision, TouchingEdgesDoNotCollideAndOnePixelOfOverlapDoes) {
  const Surface565 a = MakeFilled(16, 16, 0x07E0);
  const Surface565 b = MakeFilled(16, 16, 0xF800);
  struct Case {
    int bx, by;
    bool collides;
  } cases[] = {
      {16, 0, false}, {0, 16, false}, {-16, 0, false}, {16, 16, false}, {-16, -16, false},
      {15, 0, true},  {0, 15, true},  {15, 15, true},  {-15, -15, true}, {0, 0, true},
      {100, 3, false},
  };
  // Each case is asked in both orders, and both must agree.
  for (const Case& c : cases) {
    EXPECT_EQ(a.Collides(0, 0, b, c.bx, c.by), c.collides) << c.bx << "," << c.by;
    EXPECT_EQ(b.Collides(c.bx, c.by, a, 0, 0), c.collides) << c.bx << "," << c.by;
  }
}

TEST_F(SurfaceCollision, KeyPixelsNeverCollide) {
  // Complementary checkerboards cover each other's holes exactly.
  const Surface565 even = MakeSurface(8, 8, [](int x, int y) {
    return (x + y) % 2 == 0 ? uint16_t(0x0001) : rgb565::kDefaultKey;
  });
  const Surface565 odd = MakeSurface(8, 8, [](int x, int y) {
    return (x + y) % 2 == 1 ? uint16_t(0x0001) : rgb565::kDefaultKey;
  });
  EXPECT_FALSE(even.Collides(0, 0, odd, 0, 0));
  EXPECT_FALSE(even.Collides(0, 0, odd, 4, 2));  // an even shift keeps the parity
  // A shift of one lays each even pixel on an odd one.
  EXPECT_TRUE(even.Collides(0, 0, odd, 1, 0));
  EXPECT_TRUE(even.Collides(0, 0, even, 0, 0));
}

TEST_F(SurfaceCollision, EachPictureIsTestedAgainstItsOwnKey) {
  const Surface565 a = MakeFilled(4, 4, 0x0000);  // opaque black
  Surface565 b = MakeSurface(4, 4, [](int, int) { return uint16_t(0x0000); }, 0x0000);
  ASSERT_TRUE(b.hasKey);
  EXPECT_FALSE(a.Collides(0, 0, b, 1, 1));  // black is b's key
  EXPECT_FALSE(b.Collides(1, 1, a, 0, 0));
  // Opaque black meets itself.
  EXPECT_TRUE(a.Collides(0, 0, a, 1, 1));
}

TEST_F(SurfaceCollision, OnlyTheOverlapIsTested) {
  // Opaque only in the bottom-right pixel; the other picture only in its top-left one.
  const Surface565 a = MakeSurface(10, 10, [](int x, int y) {
    return x == 9 && y == 9 ? uint16_t(1) : rgb565::kDefaultKey;
  });
  const Surface565 b = MakeSurface(10, 10, [](int x, int y) {
    return x == 0 && y == 0 ? uint16_t(1) : rgb565::kDefaultKey;
  });
  // b at (9, 9) puts its only opaque pixel on a's (9, 9); one column less and they miss.
  EXPECT_TRUE(a.Collides(0, 0, b, 9, 9));
  EXPECT_FALSE(a.Collides(0, 0, b, 8, 9));
  EXPECT_FALSE(a.Collides(0, 0, b, 0, 0));
  // b's (0, 0) and a's (9, 9) meet at (-20, -30).
  EXPECT_TRUE(b.Collides(-20, -30, a, -29, -39));
}

TEST_F(SurfaceCollision, EmptyPicturesAndExtremePositionsAreSafe) {
  const Surface565 a = MakeFilled(4, 4, 1);
  const Surface565 empty;
  EXPECT_FALSE(a.Collides(0, 0, empty, 0, 0));
  EXPECT_FALSE(empty.Collides(0, 0, a, 0, 0));
  // The two lie as far apart as int allows.
  EXPECT_FALSE(a.Collides(INT32_MAX, 0, a, INT32_MIN, 0));
  // Both overlap only at the last column and row, INT32_MAX, while the right edges lie beyond int.
  EXPECT_TRUE(a.Collides(INT32_MAX, INT32_MAX, a, INT32_MAX - 3, INT32_MAX - 3));
  EXPECT_TRUE(a.Collides(INT32_MIN, INT32_MIN, a, INT32_MIN, INT32_MIN));
}

}  // namespace
