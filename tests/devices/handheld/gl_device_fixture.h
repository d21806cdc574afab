#pragma once
// The opened 2D device as a frame of a running program sees it (global alpha 1), with a
// back buffer in which every pixel differs, to show what drawing changed and what it kept.
#include <gtest/gtest.h>

#include <cstdint>

#include "device_fixture.h"
#include "devices/handheld/colour565.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_sim/gp2x_sim.h"

class OpenDeviceTest : public DeviceTest {
 protected:
  static constexpr int32_t kRed = 0x0000FF;
  static constexpr int32_t kGreen = 0x00FF00;
  static constexpr int32_t kBlue = 0xFF0000;
  static constexpr int32_t kWhite = 0xFFFFFF;

  void SetUp() override {
    DeviceTest::SetUp();
    device_->globalAlpha = 1.0f;
  }

  // The back buffer as the processor sees it once GL and the blitter are done.
  static uint16_t* BackBuffer() {
    gVideo.FinishBackBufferWrites();
    return gVideo.backBuffer;
  }

  // Every pixel different and never the default colour key: pixel (x, y) = y * 320 + x + 1.
  static uint16_t Pattern(int x, int y) { return uint16_t(y * kWidth + x + 1); }
  static void FillPattern() {
    uint16_t* back = BackBuffer();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) back[y * kWidth + x] = Pattern(x, y);
  }

  // The pixels of a screen-sized picture that differ from the pattern, outside the rectangle.
  static int PatternChangesOutside(const uint16_t* pixels, int left, int top, int right,
                                   int bottom) {
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        changed += !inside && pixels[y * kWidth + x] != Pattern(x, y);
      }
    return changed;
  }

  // Makes sprite n a width x height picture of one colour, grabbed from the screen.
  void MakeSprite(int n, int width, int height, int32_t colour) {
    device_->FillRect(0, 0, float(width), float(height), colour);
    device_->GrabSprite(n, 0, 0, width, height);
  }
};
