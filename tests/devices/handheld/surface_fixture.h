#pragma once
// A freshly powered simulated handheld with its screen open, and small pictures to draw with.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/surface565.h"
#include "devices/handheld/video_driver.h"
#include "devices/rgba_image.h"
#include "video_fixture.h"

class SurfaceTest : public OpenVideoTest {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    OpenVideoTest::SetUp();
    FillScreen(kBackground);
  }

  void SetViewport(int x, int y, int width, int height) {
    gVideo.clipX = x;
    gVideo.clipY = y;
    gVideo.clipWidth = width;
    gVideo.clipHeight = height;
  }

  // The back buffer as the processor sees it once the blitter is done.
  uint16_t* Screen() {
    gVideo.FinishBackBufferWrites();
    return gVideo.backBuffer;
  }
  uint16_t At(int x, int y) { return Screen()[y * kWidth + x]; }

  void FillScreen(uint16_t pixel) {
    uint16_t* screen = Screen();
    for (int i = 0; i < kWidth * kHeight; ++i) screen[i] = pixel;
  }

  // Positions of the screen that no longer hold the background.
  int CountDrawn() {
    int drawn = 0;
    const uint16_t* screen = Screen();
    for (int i = 0; i < kWidth * kHeight; ++i) drawn += screen[i] != kBackground;
    return drawn;
  }

  static constexpr uint16_t kBackground = 0x1234;
};

// A picture whose pixel (x, y) is pixelAt(x, y); pixels equal to `key` become transparent.
template <typename PixelAt>
Surface565 MakeSurface(int width, int height, PixelAt pixelAt, uint16_t key = rgb565::kDefaultKey) {
  Surface565 surface;
  surface.key = key;
  RGBAImage image;
  if (!image.Allocate(width, height)) return surface;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint16_t pixel = pixelAt(x, y);
      uint8_t* rgba = image.Pixel(x, y);
      rgba[0] = uint8_t((pixel >> 11) << 3);
      rgba[1] = uint8_t(((pixel >> 5) & 0x3F) << 2);
      rgba[2] = uint8_t((pixel & 0x1F) << 3);
      rgba[3] = pixel == key ? 0 : 255;
    }
  }
  surface.FromImage(image, rgb565::ToColour(key));
  return surface;
}

// A picture that holds its own position: pixel (x, y) = y * 256 + x (both below 256, and never
// the default key).
inline Surface565 MakeNumbered(int width, int height) {
  return MakeSurface(width, height, [](int x, int y) { return uint16_t(y * 256 + x); });
}

inline Surface565 MakeFilled(int width, int height, uint16_t pixel) {
  return MakeSurface(width, height, [pixel](int, int) { return pixel; });
}
