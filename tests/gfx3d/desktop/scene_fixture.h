#pragma once
// A Rainbows3D on the desktop's device with its window and GL context, as start-up makes it, a
// frame as the frame step leaves it, and read-backs of what was drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devices/desktop/gl_entry_points.h"
#include "gfx3d/object_fixtures.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/render_option_commands.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/view_commands.h"
#include "tests/devices/desktop/drawing_fixture.h"
#include "tests/devices/desktop/frame_pixels.h"

class DesktopSceneTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    if (HasFatalFailure()) return;
    renderer_ = std::make_unique<Rainbows3D>(device_.get());
    gRainbows3D = renderer_.get();
    gTexture3DFirst = gTexture3DSecond = -1;
    gTextureVariantFlag = 0;
    StartFrame();
  }
  void TearDown() override {
    gRainbows3D = nullptr;
    renderer_.reset();
    DrawingTest::TearDown();
  }

  // The frame presented and cleared (colour and depth) as the frame step does, the background
  // filled, then 3D with a camera 5 units in front of the origin looking at it: a square of
  // edge 2 at the origin covers about (119, 79) to (201, 161).
  void StartFrame(int32_t background = 0) {
    device_->SetViewport(0, 0, 0, 0);
    device_->PresentFrame();
    Clear(background);
    CmdStart3D(1, 100, 60);
    CmdSetCamera(0, 0, 5, 0, 0, 0);
  }

  std::string SquareFile(const std::string& leaf, const std::vector<float>& xs) {
    const std::string path = scratch_.File(leaf);
    std::ofstream(path, std::ios::binary) << SquareFramesText(xs);
    return path;
  }

  // A slot loaded from a text .ddd file of squares (see SquareFramesText).
  MeshObjectX& LoadSquares(int slot, const std::vector<float>& xs) {
    EXPECT_EQ(renderer_->LoadObject(SquareFile("squares.ddd", xs).c_str(), slot), 1);
    return renderer_->slots[slot].parts[0];
  }

  // Red, green and blue 0..255 of a frame pixel, y counted from the top.
  struct Rgb8 {
    int red, green, blue;
  };
  Rgb8 PixelAt(int x, int y) const {
    const uint32_t colour = FrameColour(x, y);
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
  }
  // The whole frame, for counting pixels; Colour(x, y) counts y from the bottom.
  static FramePixels WholeFrame() { return ReadFramePixels(0, 0, kWidth, kHeight); }
  static int PixelsNotOf(uint32_t colour) {
    const FramePixels frame = WholeFrame();
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) count += frame.Colour(x, y) != colour;
    }
    return count;
  }

  std::unique_ptr<Rainbows3D> renderer_;
};
