// Billboards and 3D text drawn by the desktop's device, read back from its frame. They face the
// camera of the model-view matrix; here a projection with y up, one unit a pixel, stands for a
// scene seen straight on.
#include <GL/gl.h>

#include <string>

#include "drawing_fixture.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int kSprite = 7;
constexpr int kFont = 0;

class SceneDrawingTest : public DrawingTest {
 protected:
  // Units are pixels with the origin at the frame's bottom left, y up, as a scene's camera
  // looking straight at the plane z = 0 shows it.
  static void UseSceneProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // The colour of the pixel at (x, y) of the scene (y up).
  uint32_t SceneColour(int x, int y) const { return FrameColour(x, kHeight - 1 - y); }

  // The w x h block of the frame at (x, y) (device rows, y down) as text, one colour a pixel.
  std::string Block(int x, int y, int width, int height) const {
    std::string text;
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) text += std::to_string(FrameColour(x + i, y + j)) + " ";
      text += "|";
    }
    return text;
  }
};

TEST_F(SceneDrawingTest, ABillboardStandsOnItsPointAtHalfThePicturesSize) {
  // 64 x 32: red and blue above, green and white below.
  const std::string name = WritePicture("quarters.bmp", 64, 32, [](int x, int y) {
    if (y < 16) return x < 32 ? kRed : kBlue;
    return x < 32 ? kGreen : kWhite;
  });
  ASSERT_EQ(device_->LoadSprite(kSprite, name.c_str(), kKey), 1);
  UseSceneProjection();
  device_->DrawBillboard(kSprite, 100, 50, 0, 1);
  // 32 x 16 units from x = 84 to 116 and y = 50 up to 66, upright.
  EXPECT_EQ(SceneColour(88, 53), uint32_t(kGreen));
  EXPECT_EQ(SceneColour(112, 53), uint32_t(kWhite));
  EXPECT_EQ(SceneColour(88, 62), uint32_t(kRed));
  EXPECT_EQ(SceneColour(112, 62), uint32_t(kBlue));
  for (const auto& [x, y] : {std::pair{83, 53}, {116, 53}, {88, 49}, {88, 66}}) {
    EXPECT_EQ(SceneColour(x, y), 0u) << x << ", " << y;
  }
  // Twice the scale: twice the size, still standing on the point.
  device_->DrawBillboard(kSprite, 200, 100, 0, 2);
  EXPECT_EQ(SceneColour(170, 101), uint32_t(kGreen));
  EXPECT_EQ(SceneColour(229, 130), uint32_t(kBlue));
  EXPECT_EQ(SceneColour(167, 101), 0u);
  EXPECT_EQ(SceneColour(232, 101), 0u);
  EXPECT_EQ(SceneColour(170, 99), 0u);
  EXPECT_EQ(SceneColour(170, 132), 0u);
}

TEST_F(SceneDrawingTest, TextInTheSceneAndAtAProjectedPointShowsTheFontsGlyphs) {
  device_->LoadBuiltinFont(kFont);
  // The font's own glyphs of "AB", 16 x 8 pixels, printed in 2D at (152, 160).
  device_->PrintText(kFont, "AB", 152, 160);
  const std::string glyphs = Block(152, 160, 16, 8);
  ASSERT_NE(glyphs.find(std::to_string(kWhite)), std::string::npos) << "no glyph was printed";
  UseSceneProjection();
  // Size 1: glyphs of 8 x 8 units, the text centred on the point and standing on it: x from
  // 152 to 168 and y from 100 up to 108, that is device rows 132 to 139.
  device_->PrintText3D(kFont, "AB", 160, 100, 0, 1);
  EXPECT_EQ(Block(152, 132, 16, 8), glyphs);
  EXPECT_EQ(SceneColour(151, 104), 0u);
  EXPECT_EQ(SceneColour(168, 104), 0u);
  // Size 0: the point (40.5, 199.5) projects to (40.5, 40.5) in device pixels; the text is
  // printed in 2D centred on it, its glyphs' top one glyph height above it, at whole pixels
  // toward zero. (The half pixel keeps the projection's rounding away from the cut.)
  device_->PrintText3D(kFont, "AB", 40.5f, 199.5f, 0, 0);
  EXPECT_EQ(Block(32, 32, 16, 8), glyphs);
}

}  // namespace
