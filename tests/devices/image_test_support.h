#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "devices/rgba_image.h"

using Rgba = std::array<int, 4>;

inline Rgba PixelAt(const RGBAImage& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

inline void ExpectEmpty(const RGBAImage& image) {
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 0);
  EXPECT_EQ(image.data, nullptr);
  EXPECT_EQ(image.capacity, 0u);
}

// An image holding something, to see that a failed read empties it.
inline void FillWithSomething(RGBAImage& image) {
  ASSERT_TRUE(image.Allocate(3, 3));
  image.Pixel(1, 1)[0] = 7;
}
