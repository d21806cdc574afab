#pragma once
// The 2D device opened on a freshly powered simulated handheld (320 x 240, 60 frames a second,
// virtual clock), with helpers to write picture files and read the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devices/handheld/open_gl_rainbows_back_end.h"

// Red, green and blue of a pixel in a picture file.
struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};
using RgbAt = std::function<Rgb(int x, int y)>;

// The virtual clock starts here: 2020-01-01 in microseconds since the Unix epoch.
inline constexpr int64_t kClockStart = int64_t{1577836800} * 1000000;

// The engine colour 0xBBGGRR of a file pixel.
int32_t ColourOf(Rgb rgb);

class DeviceTest : public testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override;
  void TearDown() override;

  // Opens the device with this frame rate; SetUp opens it with 60.
  void OpenDevice(int framesPerSecond);

  // The back buffer and the visible front buffer, read once the blitter and GL are done.
  uint16_t Back(int x, int y);
  uint16_t Front(int x, int y);
  // Fills the back buffer directly, bypassing the device.
  void FillBack(uint16_t pixel);
  // Positions of the back buffer that differ from `background`.
  int CountBackDifferentFrom(uint16_t background);

  // A 24-bit BMP in the test's directory; its path.
  std::string WriteBmp(const std::string& name, int width, int height, const RgbAt& rgbAt);
  std::string PathOf(const std::string& name) const;

  std::unique_ptr<OpenGLRainbows> device_;
  std::string openOutput_;
  std::string directory_;
};
