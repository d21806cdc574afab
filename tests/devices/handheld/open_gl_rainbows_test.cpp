// The device's screen, frame clock, viewport and single-pixel drawing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "device_fixture.h"
#include "devices/framebuffer_entry_points.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/colour565.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_sim/gp2x_sim.h"

namespace {

// Colour words are 0xBBGGRR; white is all ones in either form.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr uint16_t kWhite565 = 0xFFFF;
// One frame at 60 per second: 16.667 ms.
constexpr double kPeriod60 = 1000.0 / 60.0;
// Device times since the Unix epoch are about 1.6e12 ms: a double holds them to 2.4e-4 ms.
constexpr double kClockPrecision = 1e-3;

using DeviceScreenTest = DeviceTest;

// The virtual clock in milliseconds: it advances a whole number of microseconds per frame shown.
double VirtualNow() {
  // The simulator's step per frame in whole microseconds is ceil(16666.67) = 16667, so after 3
  // frames this returns kClockStart / 1000 + 50.001 ms.
  const int64_t step = int64_t(std::ceil(1000000.0 / 60.0));
  return double(kClockStart + gp2x::sim::FramesPresented() * step) / 1000.0;
}

// Constructed without the fixture and never opened, so the values checked are the constructor's
// own.
TEST(DeviceConstructionTest, StartsWithEmptyTablesAndDefaultKeys) {
  OpenGLRainbows device;
  EXPECT_EQ(device.colourKey, 0x8000FF);
  EXPECT_EQ(device.fontColourKey, 0);
  EXPECT_EQ(device.globalAlpha, 0.0f);
  EXPECT_EQ(device.initialised, 0);
  EXPECT_EQ(device.currentOffscreen, -1);
  EXPECT_EQ(device.ReadClock() > 1e12, true);  // counts from the Unix epoch
  for (int sprite : {0, 65503, 65535}) {
    EXPECT_EQ(device.textureWidths[size_t(sprite)], -1);
    EXPECT_EQ(device.textureHeights[size_t(sprite)], -1);
    EXPECT_EQ(device.pictureWidths[size_t(sprite)], 0);
    EXPECT_EQ(device.firstTextureNames[size_t(sprite)], 0u);
  }
  for (const OffscreenTarget& target : device.offscreenTargets) EXPECT_EQ(target.width, 0);
}

TEST_F(DeviceScreenTest, OpenScreenSetsSizeViewportClockAndClipRectangle) {
  EXPECT_EQ(device_->screenWidth, 320);
  EXPECT_EQ(device_->screenHeight, 240);
  EXPECT_EQ(device_->initialised, 1);
  EXPECT_EQ(device_->fullScreen, 0);
  EXPECT_DOUBLE_EQ(device_->framePeriod, kPeriod60);
  // No frame has been shown yet, so the deadline is still the clock reading at open.
  EXPECT_DOUBLE_EQ(device_->frameDeadline, VirtualNow());
  EXPECT_EQ(device_->viewportX, 0);
  EXPECT_EQ(device_->viewportY, 0);
  EXPECT_EQ(device_->viewportWidth, 320);
  EXPECT_EQ(device_->viewportHeight, 240);
  EXPECT_EQ(gVideo.clipWidth, 320);
  EXPECT_EQ(gVideo.clipHeight, 240);
  // openOutput_ holds what opening printed, including the extensions line.
  EXPECT_THAT(openOutput_, testing::HasSubstr("Extensions\n"));
}

// Any non-null function address will do: it is planted in the entry points so the test can see
// opening overwrite them.
void AnEntryPoint() {}

// The handheld's GL offers no framebuffer objects: opening the screen looks the entry points
// up and leaves every one null, whatever was there before.
TEST_F(DeviceScreenTest, OpenScreenLooksUpTheFramebufferEntryPointsAndFindsNone) {
  gFramebufferEntryPoints.genFramebuffers =
      reinterpret_cast<PFNGLGENFRAMEBUFFERSEXTPROC>(&AnEntryPoint);
  gFramebufferEntryPoints.bindFramebuffer =
      reinterpret_cast<PFNGLBINDFRAMEBUFFEREXTPROC>(&AnEntryPoint);
  gFramebufferEntryPoints.renderbufferStorage =
      reinterpret_cast<PFNGLRENDERBUFFERSTORAGEEXTPROC>(&AnEntryPoint);
  // Reopening repeats the lookup over the planted values.
  OpenDevice(60);
  EXPECT_EQ(gFramebufferEntryPoints.genFramebuffers, nullptr);
  EXPECT_EQ(gFramebufferEntryPoints.bindFramebuffer, nullptr);
  EXPECT_EQ(gFramebufferEntryPoints.renderbufferStorage, nullptr);
  EXPECT_FALSE(CanBindFramebuffers());
  EXPECT_EQ(FindGLEntryPoint("glBindFramebufferEXT"), nullptr);
}

TEST_F(DeviceScreenTest, FullScreenFlagFollowsTheModeCalls) {
  // The mode calls succeed and change only the flag; message pumping and activity both report 1.
  EXPECT_EQ(device_->SetFullscreen(), 1);
  EXPECT_EQ(device_->fullScreen, 1);
  EXPECT_EQ(device_->SetWindowed(), 1);
  EXPECT_EQ(device_->fullScreen, 0);
  EXPECT_EQ(device_->PumpMessages(), 1);
  EXPECT_EQ(device_->IsActive(), 1);
}

TEST_F(DeviceScreenTest, ResizeScreenKeepsTheDisplaysViewport) {
  device_->SetViewport(10, 10, 20, 20);
  // The screen size follows the resize, while the viewport resets to the full 320 x 240 display
  // and drops the earlier 10, 10, 20, 20 viewport.
  device_->ResizeScreen(160, 120);
  EXPECT_EQ(device_->screenWidth, 160);
  EXPECT_EQ(device_->screenHeight, 120);
  EXPECT_EQ(device_->viewportX, 0);
  EXPECT_EQ(device_->viewportWidth, 320);
  EXPECT_EQ(device_->viewportHeight, 240);
}

TEST_F(DeviceScreenTest, FramePeriodIsTwoMillisecondsWithoutAPositiveRate) {
  // A rate of zero or below gives 2 ms per frame; a rate of 50 gives 1000 / 50 = 20 ms.
  for (int fps : {0, -5}) {
    OpenDevice(fps);
    EXPECT_DOUBLE_EQ(device_->framePeriod, 2.0) << fps;
  }
  device_->SetFrameRateLimit(50);
  EXPECT_DOUBLE_EQ(device_->framePeriod, 20.0);
  device_->SetFrameRateLimit(-1);
  EXPECT_DOUBLE_EQ(device_->framePeriod, 2.0);
}

TEST_F(DeviceScreenTest, ClockCountsMillisecondsFromItsBase) {
  EXPECT_DOUBLE_EQ(device_->ReadClock(), VirtualNow());
  // The virtual clock moves only when a frame is shown, so right after the reset it reads exactly
  // 0.
  device_->ResetClock();
  EXPECT_DOUBLE_EQ(device_->ReadClock(), 0.0);
}

// The virtual clock moves only when a frame is shown. A frame that took 3.5 periods moves the
// deadline past the clock by whole periods: less than one period ahead, nothing to catch up.
TEST_F(DeviceScreenTest, PresentFrameSkipsMissedFrames) {
  // At this rate each shown frame moves the clock 3.5 periods, 58.33 ms.
  gp2x::sim::UseVirtualClock(kClockStart, 60.0 / 3.5);
  OpenDevice(60);
  const double opened = device_->frameDeadline;
  EXPECT_DOUBLE_EQ(device_->PresentFrame(), 1.0);
  const double now = device_->ReadClock();
  EXPECT_GT(now - opened, 3.5 * kPeriod60 - 0.01);
  EXPECT_GT(device_->frameDeadline, now);
  EXPECT_LE(device_->frameDeadline - now, kPeriod60);
  // 4 periods is 66.67 ms, the first whole number of periods past 3.5, leaving the deadline 8.33
  // ms ahead of the clock.
  EXPECT_NEAR(device_->frameDeadline - opened, 4 * kPeriod60, kClockPrecision);
}

TEST_F(DeviceScreenTest, PresentFrameOnTimeAdvancesTheDeadlineByWholePeriods) {
  for (int frame = 0; frame < 5; ++frame) {
    // Each deadline moves by a whole, non-zero number of periods and ends less than one period
    // after the clock.
    const double before = device_->frameDeadline;
    EXPECT_GE(device_->PresentFrame(), 1.0);
    const double now = device_->ReadClock();
    EXPECT_GT(now, before);
    const double periods = (device_->frameDeadline - before) / kPeriod60;
    EXPECT_NEAR(periods, std::round(periods), kClockPrecision / kPeriod60);
    EXPECT_GE(periods, 1.0);
    EXPECT_LT(device_->frameDeadline - kPeriod60, now);
  }
}

// With the wall clock the frame really waits: it returns only after the deadline.
TEST_F(DeviceScreenTest, PresentFrameWaitsForTheDeadlineOnTheWallClock) {
  gp2x::sim::UseWallClock();
  // At 50 per second the period is 20 ms; the first present sets a deadline that the second must
  // wait for.
  OpenDevice(50);
  device_->PresentFrame();
  const double deadline = device_->frameDeadline;
  const double waited = device_->PresentFrame();
  EXPECT_GT(device_->ReadClock(), deadline);
  EXPECT_GE(waited, 1.0);
  EXPECT_LT(device_->frameDeadline - 20.0, device_->ReadClock());
}

TEST_F(DeviceScreenTest, PresentFrameShowsTheFrameAndStartsTheNextFromBlack) {
  device_->FillRect(0, 0, 320, 240, kWhite);
  device_->PresentFrame();
  EXPECT_EQ(Front(0, 0), kWhite565);
  EXPECT_EQ(Front(319, 239), kWhite565);
  // ShownPicture is row-major, 320 per row: this index is pixel (100, 160).
  EXPECT_EQ(gp2x::sim::ShownPicture().at(160 * 320 + 100), kWhite565);
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
}

TEST_F(DeviceScreenTest, PresentFrameStartsTheNextFrameFromScreenZero) {
  FillBack(0x1234);
  device_->FillRect(5, 5, 10, 10, kWhite);
  // Screen 0 holds a copy of this back buffer; while it exists, each present starts the next frame
  // from it.
  device_->GrabScreen(0);
  FillBack(0);
  device_->PresentFrame();
  EXPECT_EQ(Back(0, 0), 0x1234);
  EXPECT_EQ(Back(5, 5), kWhite565);
  EXPECT_EQ(Back(319, 239), 0x1234);
  device_->FreeScreen(0);
  device_->PresentFrame();
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
}

// A requested viewport, the width and height the device records, and the clip rectangle gVideo
// ends with.
struct ViewportCase {
  int x, y, width, height;
  int recordedWidth, recordedHeight;
  int clipX, clipY, clipWidth, clipHeight;
};

// Prints the request, so a failing case can be told apart from the others.
std::ostream& operator<<(std::ostream& out, const ViewportCase& c) {
  return out << c.x << "," << c.y << "," << c.width << "," << c.height;
}

class ViewportTest : public DeviceTest, public testing::WithParamInterface<ViewportCase> {};

TEST_P(ViewportTest, RecordsTheRequestAndClipsToTheScreen) {
  const ViewportCase& c = GetParam();
  device_->SetViewport(c.x, c.y, c.width, c.height);
  EXPECT_EQ(device_->viewportX, c.x);
  EXPECT_EQ(device_->viewportY, c.y);
  EXPECT_EQ(device_->viewportWidth, c.recordedWidth);
  EXPECT_EQ(device_->viewportHeight, c.recordedHeight);
  EXPECT_EQ(gVideo.clipX, c.clipX);
  EXPECT_EQ(gVideo.clipY, c.clipY);
  EXPECT_EQ(gVideo.clipWidth, c.clipWidth);
  EXPECT_EQ(gVideo.clipHeight, c.clipHeight);
}

// Any width or height of zero or below records the whole 320 x 240 screen, as 5, 5, 40, -1 does,
// and the clip runs from the origin to the screen's edges: 315 by 235. Clips are cut to the
// screen, so -20, -20, 400, 300 clips to all of it and an origin of 400, 300 clips to zero size.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportTest,
    testing::Values(ViewportCase{10, 10, 0, 50, 320, 240, 10, 10, 310, 230},
                    ViewportCase{0, 0, 0, 0, 320, 240, 0, 0, 320, 240},
                    ViewportCase{5, 5, 40, -1, 320, 240, 5, 5, 315, 235},
                    ViewportCase{-20, -20, 400, 300, 400, 300, 0, 0, 320, 240},
                    ViewportCase{100, 50, 50, 50, 50, 50, 100, 50, 50, 50},
                    ViewportCase{400, 300, 50, 50, 50, 50, 400, 300, 0, 0}));

// Rectangles, sprites and screens are clipped to the viewport; single pixels and lines only
// to the screen, so they still land when placed back onto it.
TEST_F(DeviceScreenTest, ViewportStartingBeyondTheScreenClipsAwayRectanglesAndPictures) {
  // Screen 4 keeps an 8 x 8 white corner, drawn below through the off-screen viewport.
  device_->FillRect(0, 0, 8, 8, kWhite);
  device_->GrabScreen(4);
  FillBack(0x1234);
  // The viewport starts at x 330, past the 320-wide screen.
  device_->SetViewport(330, 10, 50, 50);
  device_->FillRect(-400, 0, 1000, 100, kWhite);
  device_->DrawScreen(4);
  EXPECT_EQ(CountBackDifferentFrom(0x1234), 0);
  // SetPixel at -20 lands on screen (310, 10); the line from -340 to -300 lands on x -10 to 30 in
  // row 15 and is cut to columns 0 to 30.
  device_->SetPixel(-20, 0, kWhite);
  device_->DrawLine(-340, 5, -300, 5, kWhite);
  EXPECT_EQ(Back(310, 10), kWhite565);
  EXPECT_EQ(Back(0, 15), kWhite565);
  EXPECT_EQ(Back(30, 15), kWhite565);
  // One pixel plus the 31 line pixels.
  EXPECT_EQ(CountBackDifferentFrom(0x1234), 1 + 31);
}

TEST_F(DeviceScreenTest, FillRectWithNegativeWidthFillsColumnsSixToTen) {
  // A width of -5 reaches back from column 10, so columns 6 to 10 by rows 10 to 14 fill: 25
  // pixels.
  device_->FillRect(10, 10, -5, 5, kWhite);
  int filled = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 6 && x <= 10 && y >= 10 && y <= 14;
      EXPECT_EQ(Back(x, y) == kWhite565, inside) << x << "," << y;
      filled += Back(x, y) == kWhite565;
    }
  }
  EXPECT_EQ(filled, 25);
}

TEST_F(DeviceScreenTest, FillRectIsPlacedAndClippedByTheViewport) {
  device_->SetViewport(100, 50, 50, 50);
  // The rectangle is cut to screen columns 100 to 149 and rows 50 to 59: 500 pixels.
  device_->FillRect(-10, -10, 1000, 20, 0x8000FF);  // the colour key fills like any colour
  EXPECT_EQ(Back(100, 50), rgb565::kDefaultKey);
  EXPECT_EQ(Back(149, 59), rgb565::kDefaultKey);
  EXPECT_EQ(Back(150, 50), 0);
  EXPECT_EQ(Back(100, 60), 0);
  EXPECT_EQ(CountBackDifferentFrom(0), 50 * 10);
}

TEST_F(DeviceScreenTest, GetPixelReadsBackTheTopBitsOfEachChannel) {
  device_->SetPixel(3, 4, kWhite);
  // White held at 565 precision reads back as 0xF8, 0xFC and 0xF8; 0x8000FF keeps its blue 0x80,
  // which needs only the top five bits, and loses the low bits of red.
  EXPECT_EQ(device_->GetPixel(3, 4), 0xF8FCF8);
  device_->SetPixel(5, 4, 0x8000FF);
  EXPECT_EQ(device_->GetPixel(5, 4), 0x8000F8);
  // Reads just outside each screen edge give 0, even over a white screen.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {320, 0}, {0, 240}}) {
    device_->FillRect(0, 0, 320, 240, kWhite);
    EXPECT_EQ(device_->GetPixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(DeviceScreenTest, PixelsArePlacedAtTheViewportButClippedOnlyByTheScreen) {
  device_->SetViewport(100, 50, 10, 10);
  device_->SetPixel(20, 20, kWhite);  // outside the viewport, inside the screen
  // (20, 20) goes to screen (120, 70), outside the viewport but still drawn, and reads back
  // through the same viewport offset.
  EXPECT_EQ(Back(120, 70), kWhite565);
  EXPECT_EQ(device_->GetPixel(20, 20), 0xF8FCF8);
  device_->SetPixel(300, 0, kWhite);  // beyond the screen's right edge
  // Screen x 400 is past the edge, so only the first pixel changed.
  EXPECT_EQ(CountBackDifferentFrom(0), 1);
}

// What the frame shows after the flip: a fill, a line and alpha-blended pixels.
TEST_F(DeviceScreenTest, DrawingReachesTheFrontBufferAfterAFlip) {
  // 0x0000FF is red, shown in 565 form as 0xF800.
  device_->FillRect(0, 0, 10, 10, 0x0000FF);  // red
  device_->DrawLine(0, 20, 9, 20, 0x00FF00);   // green
  device_->FillRect(0, 30, 2, 1, 0xFFFFFF);
  gVideo.SetBlend(-128);
  device_->SetPixel(0, 30, 0x000000);  // half black over white
  device_->FillRect(1, 30, 1, 1, 0x000000);
  device_->PresentFrame();
  EXPECT_EQ(Front(9, 9), 0xF800);
  EXPECT_EQ(Front(10, 10), 0);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(Front(x, 20), 0x07E0) << x;
  EXPECT_EQ(Front(10, 20), 0);
  const uint16_t half = 0x7BEF;  // each channel of white halved, low bits dropped
  EXPECT_EQ(Front(0, 30), half);
  EXPECT_EQ(Front(1, 30), half);
}

TEST_F(DeviceScreenTest, ColourKeyChangesBothKeys) {
  // One call sets both the sprite key and the font key.
  device_->SetColourKey(0x00FF00);
  EXPECT_EQ(device_->colourKey, 0x00FF00);
  EXPECT_EQ(device_->fontColourKey, 0x00FF00);
}

}  // namespace
