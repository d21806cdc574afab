#pragma once
// A 3D frame on the opened handheld device: a camera 5 units in front of the origin looking at
// it, and object files of squares to draw there. A square of edge 2 at the origin covers the
// screen from about (118, 79) to (202, 161).
#include <fstream>
#include <string>
#include <vector>

#include "devices/handheld/colour565.h"
#include "gfx3d/object_fixtures.h"
#include "gfx3d/render_option_commands.h"
#include "gfx3d/transform_commands.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/view_commands.h"
#include "renderer_fixture.h"
#include "runtime/project_settings.h"

class ObjectSceneTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    for (int i = 0; i < 8; ++i) glDisable(GLenum(GL_LIGHT0 + i));
    gTexture3DFirst = gTexture3DSecond = -1;
    StartFrame();
  }
  void TearDown() override {
    gProjectSettings.debug = 0;
    RendererTest::TearDown();
  }

  // A black screen and the scene's projection and camera.
  void StartFrame() {
    FillBack(0);
    CmdStart3D(1, 100, 60);
    CmdSetCamera(0, 0, 5, 0, 0, 0);
  }

  // A text .ddd file of one textured, white square of edge 2 facing +z per frame, frame f
  // centred at (xs[f], 0, 0).
  std::string SquareFile(const std::string& name, const std::vector<float>& xs) {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << SquareFramesText(xs);
    return path;
  }

  // A 4 x 4 picture of one colour 0xBBGGRR in the test's directory.
  bool WriteSolidBmpFile(const std::string& name, int32_t colour) {
    WriteBmp(name, 4, 4, [colour](int, int) {
      return Rgb{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
    });
    return true;
  }

  // Red, green and blue of a back-buffer pixel, 0..255 each.
  struct Rgb8 {
    int red, green, blue;
  };
  Rgb8 PixelAt(int x, int y) {
    const int32_t colour = rgb565::ToColour(Back(x, y));
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
  }

  // Pixels that are not black in the rectangle [left, right) x [top, bottom).
  int LitPixels(int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += Back(x, y) != 0;
    }
    return count;
  }
};
