// Background, screenshots, viewport, frame-rate limit, colour key, blending and off-screen
// screens through the commands.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "draw_commands_fixture.h"

namespace {

constexpr Rgb kBlueRgb{0, 0, 255};

// Adds helpers on top of DrawCommandsTest: one writes a background picture file, the other writes
// a file that has a picture's name but cannot be decoded.
class DrawScreenTest : public DrawCommandsTest {
 protected:
  // A full-screen picture file: blue, with a white 10 x 10 square at (100, 50).
  std::string WriteBackgroundFile() {
    // The square covers x 100..109 and y 50..59 with edges included. So (105, 55) is white, while
    // (0, 0) and (319, 239) are blue.
    return WriteBmp("back.bmp", kWidth, kHeight, [](int x, int y) {
      const bool square = x >= 100 && x < 110 && y >= 50 && y < 60;
      return square ? Rgb{255, 255, 255} : kBlueRgb;
    });
  }

  // Two opposite corners and the square's centre are enough to tell the picture apart from a plain
  // fill or from the test pattern.
  void ExpectBackgroundPicture() {
    EXPECT_EQ(Back(0, 0), kBluePixel);
    EXPECT_EQ(Back(105, 55), kWhitePixel);
    EXPECT_EQ(Back(319, 239), kBluePixel);
  }

  // EXPECT_NE records a failure without stopping the test, which is why the null check is still
  // needed before writing.
  std::string WriteNotAPicture(const std::string& name) {
    const std::string path = PathOf(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
      std::fputs("no picture here", file);
      std::fclose(file);
    }
    return path;
  }
};

// Presenting a frame after the red full-screen fill brings the picture back. This shows the
// background is drawn again under each presented frame.
TEST_F(DrawScreenTest, LoadBackgroundDrawsThePictureNowAndUnderEveryLaterFrame) {
  FillPattern();
  CmdLoadBackground(WriteBackgroundFile().c_str());
  ExpectBackgroundPicture();
  device_->FillRect(0, 0, 320, 240, kRed);
  device_->PresentFrame();
  ExpectBackgroundPicture();
}

// Each round first loads a good background and fills the pattern, so a failed load has to clear
// both screen 0 and the frame to pass. Stdout is captured so the loader's message stays out of the
// test output; its text is not checked.
TEST_F(DrawScreenTest, ABackgroundThatCannotBeLoadedLeavesABlackScreen) {
  const std::string bad = WriteNotAPicture("bad.bmp");
  for (const std::string& name : {bad, std::string()}) {
    CmdLoadBackground(WriteBackgroundFile().c_str());
    FillPattern();
    testing::internal::CaptureStdout();
    CmdLoadBackground(name.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(device_->backEnd->screens[0].HasPixels()) << name;
    EXPECT_EQ(CountBackDifferentFrom(0), 0) << name;
    // Presenting again still gives black, so no stale background returns on the next frame.
    device_->PresentFrame();
    EXPECT_EQ(CountBackDifferentFrom(0), 0) << name;
  }
}

TEST_F(DrawScreenTest, ClearBackgroundFreesScreenZeroAndBlackensTheFrame) {
  CmdLoadBackground(WriteBackgroundFile().c_str());
  FillPattern();
  CmdClearBackground();
  EXPECT_FALSE(device_->backEnd->screens[0].HasPixels());
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
}

// GrabBackground copies the pattern into the background. With an empty excluded area,
// PatternChangesOutside checks the whole frame, so 0 means the pattern was fully restored over the
// red.
TEST_F(DrawScreenTest, GrabBackgroundMakesTheCurrentScreenTheBackground) {
  FillPattern();
  CmdGrabBackground();
  device_->FillRect(0, 0, 320, 240, kRed);
  device_->PresentFrame();
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

// The screenshot is read back as sprite 5. Its size and two sample pixels are then compared with
// the background picture.
TEST_F(DrawScreenTest, SaveScreenshotWritesTheScreenUnderTheNameAsGiven) {
  CmdLoadBackground(WriteBackgroundFile().c_str());
  const std::string shot = PathOf("shot.bmp");
  CmdSaveScreenshot(shot.c_str());
  CmdLoadSprite(shot.c_str(), 5);
  double width = 0, height = 0;
  CmdGetSpriteSize(5, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_EQ(device_->backEnd->Sprite(5)->Pixel(105, 55), kWhitePixel);
  EXPECT_EQ(device_->backEnd->Sprite(5)->Pixel(0, 0), kBluePixel);
}

TEST_F(DrawScreenTest, GetScreenSizeGivesTheDevicesScreen) {
  double width = 0, height = 0;
  CmdGetScreenSize(&width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
}

// Positions and sizes are truncated toward zero. A width of 0.9 becomes 0, and this makes both
// sizes the whole screen even though the height alone would have truncated to 50. In the second
// call, -5.5 becomes -5.
TEST_F(DrawScreenTest, SetViewportTruncatesAndTakesZeroSizesForTheWholeScreen) {
  CmdSetViewport(10.9, 20.9, 0.9, 50.5);
  EXPECT_EQ(device_->viewportX, 10);
  EXPECT_EQ(device_->viewportY, 20);
  EXPECT_EQ(device_->viewportWidth, 320);
  EXPECT_EQ(device_->viewportHeight, 240);
  CmdSetViewport(-5.5, 7, 30.9, 40.2);
  EXPECT_EQ(device_->viewportX, -5);
  EXPECT_EQ(device_->viewportWidth, 30);
  EXPECT_EQ(device_->viewportHeight, 40);
}

// The period is 1000 / trunc(fps) milliseconds, so 30.9 gives 1000 / 30. A rate of 0.5 truncates
// to 0, and like 0 and -10 it gives 2 ms.
TEST_F(DrawScreenTest, SetFrameRateLimitTruncatesTheRate) {
  const struct {
    double fps;
    double period;
  } cases[] = {{30.9, 1000.0 / 30}, {60, 1000.0 / 60}, {0.5, 2.0}, {0, 2.0}, {-10, 2.0}};
  for (const auto& c : cases) {
    CmdSetFrameRateLimit(c.fps);
    EXPECT_DOUBLE_EQ(device_->framePeriod, c.period) << c.fps;
  }
}

TEST_F(DrawScreenTest, IsFullscreenFollowsTheDevicesMode) {
  EXPECT_EQ(CmdIsFullscreen(), 0);
  device_->SetFullscreen();
  EXPECT_EQ(CmdIsFullscreen(), 1);
  device_->SetWindowed();
  EXPECT_EQ(CmdIsFullscreen(), 0);
}

// Colours are unsigned: negative numbers and NaN give 0, numbers above the range all bits.
TEST_F(DrawScreenTest, SetColourKeyConvertsTheColourAsUnsigned) {
  // 255.9 truncates to 255. 4294967295.0 has all 32 bits set and reads back as -1 from the signed
  // field, and 1e20 gives the same. Each case checks both the sprite key and the font key.
  const struct {
    double colour;
    int32_t key;
  } cases[] = {{0x00FF00, 0x00FF00}, {255.9, 255},  {-1, 0},     {-0.5, 0},
               {4294967295.0, -1},   {1e20, -1},     {NAN, 0},    {0xFFFFFF, 0xFFFFFF}};
  for (const auto& c : cases) {
    CmdSetColourKey(c.colour);
    EXPECT_EQ(device_->colourKey, c.key) << c.colour;
    EXPECT_EQ(device_->fontColourKey, c.key) << c.colour;
  }
}

// Zero copies; otherwise trunc(factor x 255) as a 16-bit value, kept at least one away from 0,
// negative blending by alpha and positive adding; the alpha is |factor| up to 1.
TEST_F(DrawScreenTest, SetBlendFactorSetsTheDriversFactorAndTheAlpha) {
  // As a worked value, 0.5 x 255 = 127.5, which truncates to 127. The same cases are run with -0.5
  // and the sign is kept.
  const struct {
    double factor;
    int16_t driverFactor;
    float alpha;
  } cases[] = {
      {0, 0, 1.0f},          {0.001, 1, 0.001f},    {-0.001, -1, 0.001f},
      {2, 255, 1.0f},        {-2, -255, 1.0f},      {0.5, 127, 0.5f},
      {-0.5, -127, 0.5f},    {1, 255, 1.0f},        {0.999, 254, 0.999f},
      // 129 x 255 = 32895 is -32641 as 16 bits, raised to 1; -129 likewise gives -1.
      {129, 1, 1.0f},        {-129, -1, 1.0f},      {NAN, 0, 1.0f},
      // The factor is a float: just below 59 / 255 it rounds to the float whose product is
      // 59 (the double product is 58.99999...), and a factor too small for a float copies.
      {59 / 255.0 - 1e-9, 59, float(59 / 255.0)}, {-(59 / 255.0 - 1e-9), -59, float(59 / 255.0)},
      {1e-50, 0, 1.0f},      {-1e-50, 0, 1.0f},
  };
  for (const auto& c : cases) {
    // globalAlpha is preset to something other than 1, so the cases that expect 1 show the command
    // set it rather than left it unchanged.
    device_->globalAlpha = 0.25f;
    CmdSetBlendFactor(c.factor);
    EXPECT_EQ(gVideo.blendFactor, c.driverFactor) << c.factor;
    // The blend mode follows only the sign of the driver factor.
    EXPECT_EQ(gVideo.blend, c.driverFactor == 0  ? BlendCopy
                            : c.driverFactor < 0 ? BlendAlpha
                                                 : BlendAdditive)
        << c.factor;
    EXPECT_FLOAT_EQ(device_->globalAlpha, c.alpha) << c.factor;
    float colour[4] = {};
    // All four channels of the current GL colour, alpha included, must equal the alpha.
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (float channel : colour) EXPECT_FLOAT_EQ(channel, c.alpha) << c.factor;
  }
}

// A factor of -0.5 blends by alpha, so white over black gives neither colour. Setting the factor
// back to 0 copies white exactly again.
TEST_F(DrawScreenTest, HalfAlphaBlendsDrawingWithTheScreen) {
  FillBack(0);
  CmdSetBlendFactor(-0.5);
  CmdFillRect(0, 0, 10, 10, kWhite);
  const uint16_t half = Back(5, 5);
  EXPECT_NE(half, 0);
  EXPECT_NE(half, kWhitePixel);
  CmdSetBlendFactor(0);
  CmdFillRect(0, 0, 10, 10, kWhite);
  EXPECT_EQ(Back(5, 5), kWhitePixel);
}

TEST_F(DrawScreenTest, DrawingIntoAnOffscreenScreenEndsWithANegativeNumber) {
  FillPattern();
  // Every argument is truncated: this makes offscreen screen 1 backed by sprite 500, 64 x 32 in
  // size.
  CmdCreateOffscreen(1.9, 500.5, 64.7, 32.2);
  int width = 0, height = 0;
  device_->GetSpriteSize(500, &width, &height);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);

  CmdSelectDrawScreen(1.9);
  EXPECT_EQ(device_->currentOffscreen, 1);
  CmdFillRect(0, 0, 16, 16, kRed);
  CmdSelectDrawScreen(-1);
  EXPECT_EQ(device_->currentOffscreen, -1);
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);  // the covered area is back
  EXPECT_EQ(device_->backEnd->Sprite(500)->Pixel(8, 8), kRedPixel);
  // The part of the sprite left undrawn holds rgb565::kDefaultKey, so a new offscreen screen
  // starts filled with the default colour key.
  EXPECT_EQ(device_->backEnd->Sprite(500)->Pixel(40, 8), rgb565::kDefaultKey);

  CmdSelectDrawScreen(-1);  // nothing selected: nothing happens
  EXPECT_EQ(PatternChangesOutside(BackBuffer(), 0, 0, 0, 0), 0);
}

}  // namespace
