#pragma once
// The 2D commands on an opened device: it is gRainbows, a pack-archive context resolves the
// media names, font 0 is current and the frame times are equal, as after start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devices/commands/draw_commands.h"
#include "devices/handheld/gl_device_fixture.h"
#include "files/pack_archive.h"
#include "runtime/frame_times.h"

class DrawCommandsTest : public OpenDeviceTest {
 protected:
  static constexpr uint16_t kRedPixel = rgb565::FromColour(kRed);
  static constexpr uint16_t kGreenPixel = rgb565::FromColour(kGreen);
  static constexpr uint16_t kBluePixel = rgb565::FromColour(kBlue);
  static constexpr uint16_t kWhitePixel = rgb565::FromColour(kWhite);

  void SetUp() override {
    OpenDeviceTest::SetUp();
    gRainbows = device_.get();
    gPackArchive = new PackArchive();
    gCurrentFont = 0;
    SetAllFrameTimes(device_->ReadClock());
  }

  void TearDown() override {
    testing::internal::CaptureStdout();
    ReleasePackArchive(gPackArchive);
    testing::internal::GetCapturedStdout();
    gVideo.SetBlend(0);
    gCurrentFont = 0;
    gRainbows = nullptr;
    OpenDeviceTest::TearDown();
  }

  // A width x height picture file of one colour with a frame of `border` pixels in another.
  std::string WriteFramedBmp(const std::string& name, int width, int height, Rgb inside,
                             Rgb frame, int border) {
    return WriteBmp(name, width, height, [=](int x, int y) {
      const bool onFrame =
          x < border || y < border || x >= width - border || y >= height - border;
      return onFrame ? frame : inside;
    });
  }

  // The bounding box of the back-buffer pixels equal to `pixel`; false when there is none.
  bool BoxOf(uint16_t pixel, int* left, int* top, int* right, int* bottom) {
    const uint16_t* back = BackBuffer();
    *left = kWidth;
    *top = kHeight;
    *right = -1;
    *bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (back[y * kWidth + x] != pixel) continue;
        *left = std::min(*left, x);
        *top = std::min(*top, y);
        *right = std::max(*right, x);
        *bottom = std::max(*bottom, y);
      }
    return *right >= 0;
  }
};
