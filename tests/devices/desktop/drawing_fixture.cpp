/*
 * Runs each drawing test on a live 320 x 240 device window and adds helpers over it. The helpers
 * read one pixel of the frame, clear the frame to a colour, and write a BMP picture into the
 * scratch directory. FrameColour and Clear call GL directly, so they rely on the context the
 * device opened in SetUp.
 */
#include "drawing_fixture.h"

#include <GL/gl.h>

#include <fstream>
#include <vector>

#include "devices/image_fixtures.h"
#include "tests/devices/desktop/frame_pixels.h"

void DrawingTest::SetUp() {
  device_ = std::make_unique<OpenGLRainbows>();
  // SetUp sets the global before the device opens. TearDown clears it before the device is freed,
  // so the global never points at a freed device.
  gRainbows = device_.get();
  ASSERT_EQ(device_->OpenScreen(GetModuleHandleA(nullptr), kWidth, kHeight, 0, 60, 0), 1);
  device_->SetWindowed();
  device_->PresentFrame();
  device_->SetBlendFactor(0);  // as every frame starts: copy, alpha 1
  Clear();
}

void DrawingTest::TearDown() {
  gRainbows = nullptr;
  device_.reset();
}

uint32_t DrawingTest::FrameColour(int x, int y) const {
  // GL counts rows from the bottom, so the row is flipped. For example, y = 0 reads GL row 239.
  return ReadFramePixels(x, kHeight - 1 - y, 1, 1).Colour(0, 0);
}

void DrawingTest::Clear(int32_t colour) {
  // The low byte is red, the next is green and the third is blue.
  glClearColor(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
               float((colour >> 16) & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Resets the clear colour to black, so later clears that do not go through this helper are
  // black.
  glClearColor(0, 0, 0, 1);
}

std::string DrawingTest::WritePicture(const std::string& leaf, int width, int height,
                                      const std::function<int32_t(int x, int y)>& colour) const {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int32_t c = colour(x, y);
      // Pushes blue, green, red for each pixel (c >> 16 is the BB byte), which is the byte order
      // of a 24-bit BMP pixel.
      pixels.push_back(uint8_t(c >> 16));
      pixels.push_back(uint8_t(c >> 8));
      pixels.push_back(uint8_t(c));
    }
  }
  const std::vector<uint8_t> bytes =
      EncodeBmp(BmpFixture(width, height, 24, BmpRowsFromTopDown(width, height, 3, pixels)));
  const std::string name = scratch_.File(leaf);
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              std::streamsize(bytes.size()));
  return name;
}
