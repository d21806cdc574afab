/*
 * Tests RGBAImage's allocation rules and the colour-key helpers. Allocate reuses its block when
 * the capacity is large enough, clears the pixels it will use, grows to exactly width x height x 4
 * bytes, and empties the image on a size outside the limits. MatchesColourKey compares red, green
 * and blue bytes against the key, and StoreKeyedPixel zeroes a pixel that matches.
 */
#include "devices/rgba_image.h"

#include <gtest/gtest.h>

namespace {

TEST(RGBAImageTest, AllocateClearsAndKeepsALargeEnoughBlock) {
  RGBAImage image;
  ASSERT_TRUE(image.Allocate(4, 4));
  // 4 x 4 pixels of 4 bytes is 64 bytes. The later 2 x 3 needs only 24 bytes, so the same block is
  // kept and its first 24 bytes are cleared.
  EXPECT_EQ(image.capacity, 64u);
  image.Pixel(1, 1)[3] = 255;
  const uint8_t* block = image.data.get();
  ASSERT_TRUE(image.Allocate(2, 3));
  EXPECT_EQ(image.data.get(), block);
  EXPECT_EQ(image.capacity, 64u);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 3);
  for (size_t i = 0; i < 2 * 3 * 4; ++i) {
    ASSERT_EQ(image.data[i], 0) << i;
  }
  ASSERT_TRUE(image.Allocate(8, 8));
  EXPECT_EQ(image.capacity, 256u);  // exactly the size needed, not more
}

TEST(RGBAImageTest, SizesOutsideTheLimitsLeaveTheImageEmpty) {
  struct Case {
    int32_t width, height;
  } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {kMaxImageSide + 1, 1}, {1, kMaxImageSide + 1},
               {8192, 8192}};
  for (const Case& c : cases) {
    RGBAImage image;
    ASSERT_TRUE(image.Allocate(2, 2));
    // Each failing size empties an image that already held 2 x 2 pixels.
    EXPECT_FALSE(image.Allocate(c.width, c.height)) << c.width << " x " << c.height;
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.capacity, 0u);
  }
  RGBAImage largest;
  EXPECT_TRUE(largest.Allocate(kMaxImageSide, 1024));
}

TEST(RGBAImageTest, ColourKeyComparesRedGreenBlueBytes) {
  const int32_t key = 0x8000FF;  // red 255, green 0, blue 128
  EXPECT_TRUE(MatchesColourKey(key, 255, 0, 128));
  EXPECT_FALSE(MatchesColourKey(key, 128, 0, 255));
  EXPECT_FALSE(MatchesColourKey(kNoColourKey, 255, 255, 255));
  // Key 0 matches black, while kNoColourKey matched nothing here, not even white.
  EXPECT_TRUE(MatchesColourKey(0, 0, 0, 0));
  uint8_t pixel[4];
  StoreKeyedPixel(pixel, 255, 0, 128, key);
  EXPECT_EQ(pixel[0] | pixel[1] | pixel[2] | pixel[3], 0);
  StoreKeyedPixel(pixel, 1, 2, 3, key);
  EXPECT_EQ(pixel[0], 1);
  EXPECT_EQ(pixel[1], 2);
  EXPECT_EQ(pixel[2], 3);
  EXPECT_EQ(pixel[3], 255);
}

}  // namespace
