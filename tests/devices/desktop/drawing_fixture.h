#pragma once
// The desktop's 2D device on a window of its own, with helpers to draw into its frame and read
// the frame back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "support/scratch_directory.h"

class DrawingTest : public testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int32_t kKey = OpenGLRainbows::kDefaultColourKey;

  void SetUp() override;
  void TearDown() override;

  // The colour 0xBBGGRR of the frame's pixel, y counted from the top as the device counts.
  uint32_t FrameColour(int x, int y) const;
  // Clears the frame to the colour.
  void Clear(int32_t colour = 0);

  // Writes a 24-bit BMP of the picture (colour 0xBBGGRR of each pixel) and gives its name.
  std::string WritePicture(const std::string& leaf, int width, int height,
                           const std::function<int32_t(int x, int y)>& colour) const;

  std::unique_ptr<OpenGLRainbows> device_;
  ScratchDirectory scratch_;
};
