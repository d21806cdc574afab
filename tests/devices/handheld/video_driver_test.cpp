/*
 * Tests VideoDriver through the global gVideo on the simulated GP2X. Opening maps two frame
 * buffers in upper memory and points the display registers at the primary one, and Flip swaps the
 * buffers' roles. Drawing calls write the back buffer either through the blitter or pixel by pixel
 * when blending, with coordinates offset by the clip origin, and Cleanup gives the hardware state
 * back. Most tests run in OpenVideoTest, which leaves gVideo open at 320x240 and reads pixels with
 * Back(x, y). Blitter tests read the register values that the simulator records for the last
 * drawing operation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "devices/handheld/gl_context.h"
#include "devices/handheld/video_fixture.h"
#include "platform/gp2x_sim/png_reader.h"

namespace {

using gp2x::sim::PeekDisplayRegister;

// Converts a physical address into a typed pointer into simulated memory, so it can be compared
// with the buffer pointers.
uint16_t* Physical(uint32_t address) {
  return reinterpret_cast<uint16_t*>(gp2x::sim::PhysicalPointer(address));
}

// The frame address is split into 16-bit halves, and each half is written to two registers. For
// 0x3101000 the halves are 0x1000 and 0x310.
void ExpectFrameAddressRegisters(uint16_t low, uint16_t high) {
  EXPECT_EQ(PeekDisplayRegister(0x290E), low);
  EXPECT_EQ(PeekDisplayRegister(0x2912), low);
  EXPECT_EQ(PeekDisplayRegister(0x2910), high);
  EXPECT_EQ(PeekDisplayRegister(0x2914), high);
}

// A driver that has only been constructed has nothing mapped and uses copy blending. Open then
// clears rotated, as the next test shows.
TEST(VideoDriverConstruction, StartsWithCopyBlendAndTheRotationFlag) {
  VideoDriver driver;
  EXPECT_EQ(driver.rotated, 1);
  EXPECT_EQ(driver.blendFactor, 0);
  EXPECT_EQ(driver.blend, &BlendCopy);
  EXPECT_EQ(driver.backBuffer, nullptr);
  EXPECT_EQ(driver.frontBuffer, nullptr);
  EXPECT_EQ(driver.memHandle, 0);
  EXPECT_EQ(driver.width, 0);
}

using VideoDriverTest = OpenVideoTest;

// The clip rectangle starts as the whole screen.
TEST_F(VideoDriverTest, OpenShowsThePrimaryBufferAndDrawsIntoTheSecond) {
  ExpectFrameAddressRegisters(0x1000, 0x310);
  EXPECT_EQ(gVideo.FrontPhysical(), 0x3101000u);
  EXPECT_EQ(gVideo.BackPhysical(), 0x3381000u);
  EXPECT_EQ(gVideo.frontBuffer, Physical(0x3101000));
  EXPECT_EQ(gVideo.backBuffer, Physical(0x3381000));
  EXPECT_EQ(gp2x::sim::DisplayedAddress(), 0x3101000u);
  EXPECT_EQ(gVideo.rotated, 0);
  EXPECT_EQ(gVideo.pixelCount, 320 * 240);
  EXPECT_EQ(gVideo.clipX, 0);
  EXPECT_EQ(gVideo.clipY, 0);
  EXPECT_EQ(gVideo.clipWidth, 320);
  EXPECT_EQ(gVideo.clipHeight, 240);
  EXPECT_GT(gVideo.memHandle, 0);
  EXPECT_TRUE(HasGLContext());
}

// The output must come in this order: mapping, blitter, dummy blit, clearing the back buffer, then
// the back buffer's address. The data cache must be cleaned at least once.
TEST_F(VideoDriverTest, OpenProgramsClocksAndReportsItsSteps) {
  EXPECT_EQ(PeekDisplayRegister(0x910), 0x5904);
  EXPECT_EQ(PeekDisplayRegister(0x90A), 0xFFFF);
  EXPECT_EQ(PeekDisplayRegister(0x904), 0x0201 | 0x400);
  EXPECT_EQ(gp2x::sim::GetRecord().mmuModuleLoads, 1);
  EXPECT_GE(gp2x::sim::GetRecord().dataCacheCleans, 1);
  EXPECT_THAT(openOutput_, testing::ContainsRegex("Got /dev/mem at .*\nGot blitter at: .*\n"
                                                  "dummy blit\nclear bb\nBackBuffer is .* \\(virtual\\)\n"));
}

TEST_F(VideoDriverTest, OpenClearsTheBackBuffer) {
  gVideo.Cleanup();
  gp2x::sim::Reset();
  // Filling the back buffer with 0xFFFF before reopening shows that Open zeroes it, rather than
  // relying on memory that happens to be blank.
  std::fill(Physical(0x3381000), Physical(0x3381000) + 320 * 240, 0xFFFF);
  testing::internal::CaptureStdout();
  gVideo.Open(0, 320, 240, 0);
  testing::internal::GetCapturedStdout();
  std::vector<uint16_t> back(gVideo.backBuffer, gVideo.backBuffer + 320 * 240);
  EXPECT_EQ(back, std::vector<uint16_t>(320 * 240, 0));
}

// Besides swapping the buffers, Flip sets blending back to copy even after SetBlend(-100). The
// count of 2 includes the frame presented by Open.
TEST_F(VideoDriverTest, FlipSwapsTheBuffersAtTheVerticalBlank) {
  uint16_t* drawn = gVideo.backBuffer;
  gVideo.SetBlend(-100);
  gVideo.Flip();
  ExpectFrameAddressRegisters(0x1000, 0x338);
  EXPECT_EQ(gVideo.FrontPhysical(), 0x3381000u);
  EXPECT_EQ(gVideo.BackPhysical(), 0x3101000u);
  EXPECT_EQ(gVideo.frontBuffer, drawn);
  EXPECT_EQ(gVideo.backBuffer, Physical(0x3101000));
  EXPECT_EQ(gVideo.blendFactor, 0);
  EXPECT_EQ(gVideo.blend, &BlendCopy);
  EXPECT_EQ(gp2x::sim::FramesPresented(), 2);
  gVideo.Flip();
  ExpectFrameAddressRegisters(0x1000, 0x310);
  EXPECT_EQ(gVideo.backBuffer, drawn);
}

// The pattern gives neighbouring pixels distinct values. The dumped PNG, converted back to RGB565,
// must match the back buffer plus the filled rectangle pixel for pixel. The file and the temporary
// directory are removed afterwards.
TEST_F(VideoDriverTest, DisplayShowsTheFinishedFrame) {
  char directory[] = "/tmp/video-dump-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  gp2x::sim::SetFrameDumps({1}, directory);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) Back(x, y) = uint16_t(x * 0x0801 + y * 0x20);
  gVideo.FillRect(100, 50, 20, 10, 0x07E0);
  gVideo.Flip();

  std::string path = gp2x::sim::FrameDumpPath(directory, 1);
  int width = 0, height = 0;
  std::vector<uint16_t> shown = ReadRgbPngAs565(path, &width, &height);
  ASSERT_EQ(shown.size(), 320u * 240u);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inRect = x >= 100 && x < 120 && y >= 50 && y < 60;
      ASSERT_EQ(shown[y * 320 + x], inRect ? 0x07E0 : uint16_t(x * 0x0801 + y * 0x20)) << x << "," << y;
    }
  unlink(path.c_str());
  rmdir(directory);
}

// While the primary buffer is shown, FlipToPrimary presents nothing. After a Flip it switches back
// and, unlike Flip, keeps the blend factor.
TEST_F(VideoDriverTest, FlipToPrimaryOnlyActsWhileTheSecondBufferIsShown) {
  gVideo.FlipToPrimary();
  EXPECT_EQ(gp2x::sim::FramesPresented(), 1);
  gVideo.Flip();
  gVideo.SetBlend(50);
  gVideo.FlipToPrimary();
  ExpectFrameAddressRegisters(0x1000, 0x310);
  EXPECT_EQ(gVideo.FrontPhysical(), 0x3101000u);
  EXPECT_EQ(gVideo.blendFactor, 50);
}

// Cleanup also unmaps upper memory, closes the device as often as it was opened, and drops the GL
// context.
TEST_F(VideoDriverTest, CleanupGivesTheHardwareBack) {
  gVideo.Cleanup();
  EXPECT_EQ(PeekDisplayRegister(0x904), 0x0201);
  EXPECT_EQ(PeekDisplayRegister(0x90A), 0x00F0);
  EXPECT_EQ(PeekDisplayRegister(0x910), 0x4904);
  EXPECT_EQ(gVideo.backBuffer, nullptr);
  EXPECT_EQ(gVideo.memHandle, 0);
  EXPECT_EQ(UpperBase(), nullptr);
  EXPECT_FALSE(HasGLContext());
  const gp2x::sim::Record& record = gp2x::sim::GetRecord();
  EXPECT_EQ(record.memoryDeviceOpens, record.memoryDeviceCloses);
}

TEST_F(VideoDriverTest, CleanupSaysSoOnce) {
  // Calling TearDown directly runs Cleanup and records its one message. A second Cleanup prints
  // nothing.
  TearDown();
  EXPECT_EQ(cleanupOutput_, "Cleaning up...");
  testing::internal::CaptureStdout();
  gVideo.Cleanup();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The factor is clamped to -255..255. Negative values pick alpha blending, positive ones additive
// blending, and zero picks copy.
TEST_F(VideoDriverTest, SetBlendClampsAndPicksTheFunction) {
  struct Case {
    int factor;
    int16_t stored;
    BlendFunction function;
  } cases[] = {{-300, -255, &BlendAlpha}, {400, 255, &BlendAdditive}, {0, 0, &BlendCopy},
               {-1, -1, &BlendAlpha},     {1, 1, &BlendAdditive}};
  for (const Case& c : cases) {
    gVideo.SetBlend(c.factor);
    EXPECT_EQ(gVideo.blendFactor, c.stored) << c.factor;
    EXPECT_EQ(gVideo.blend, c.function) << c.factor;
  }
}

TEST_F(VideoDriverTest, CpuClockRegisterFollowsTheFrequency) {
  struct Case {
    int mhz;
    uint16_t value;
  } cases[] = {{240, 0x5904}, {200, 0x4904}, {100, 0x2004}};
  for (const Case& c : cases) {
    gVideo.SetCpuClock(c.mhz);
    EXPECT_EQ(PeekDisplayRegister(0x910), c.value) << c.mhz;
  }
}

TEST_F(VideoDriverTest, BlendFunctionsMixChannelByChannel) {
  struct Case {
    int factor;
    uint16_t destination, source, expected;
  } cases[] = {
      {255, 0xFFFF, 0xFFFF, 0xFFFF},   // white added onto white stays white
      {128, 0x0000, 0xFFFF, 0x7BEF},   // half of white: each channel's half, masked
      {255, 0x8410, 0x8410, 0xFFFF},   // every channel saturates
      {-128, 0x001F, 0xF800, 0x780F},  // average of red and blue
      {-128, 0x07E0, 0x07E0, 0x07E0},  // average of equal colours keeps the colour
      {-255, 0x1234, 0xFFFF, 0xF7DE},  // nearly all source
      {0, 0x1234, 0xABCD, 0xABCD},
  };
  for (const Case& c : cases) {
    gVideo.SetBlend(c.factor);
    uint16_t pixel = c.destination;
    // The blend function gets a pointer to the destination pixel and the source colour, and writes
    // the mix in place. For example, 0x7BEF holds 15 of 31 red, 31 of 63 green and 15 of 31 blue.
    gVideo.blend(&pixel, c.source);
    EXPECT_EQ(pixel, c.expected) << c.factor << " " << std::hex << c.destination << " " << c.source;
  }
}

// The clip rectangle covers x 10..39 and y 20..59. Fill coordinates are relative to the clip
// origin, so y 35 starts at row 55, and x -5 becomes 5, which is cut to 10.
TEST_F(VideoDriverTest, FillRectUsesTheBlitterWithinTheClipRectangle) {
  gVideo.clipX = 10;
  gVideo.clipY = 20;
  gVideo.clipWidth = 30;
  gVideo.clipHeight = 40;
  int runs = gp2x::sim::GetRecord().blitterRuns;
  gVideo.FillRect(-5, 35, 100, 100, 0x1234);  // cut left, right and bottom
  EXPECT_GT(gp2x::sim::GetRecord().blitterRuns, runs);
  EXPECT_EQ(Back(9, 59), 0);
  EXPECT_EQ(Back(10, 55), 0x1234);
  EXPECT_EQ(Back(39, 59), 0x1234);
  EXPECT_EQ(Back(40, 59), 0);
  EXPECT_EQ(Back(10, 60), 0);
  EXPECT_EQ(Back(10, 54), 0);
}

// A width of -5 from x 10 covers columns 5..9, and a height of -2 from y 10 covers rows 8..9.
TEST_F(VideoDriverTest, FillRectWithNegativeSizeMovesTheOrigin) {
  gVideo.FillRect(10, 10, -5, -2, 0xFFFF);
  for (int x = 4; x <= 10; ++x) EXPECT_EQ(Back(x, 9), x >= 5 && x <= 9 ? 0xFFFF : 0) << x;
  EXPECT_EQ(Back(5, 8), 0xFFFF);
  EXPECT_EQ(Back(5, 7), 0);
  EXPECT_EQ(Back(5, 10), 0);
}

// A rectangle entirely off the screen, or one with zero width, must not start the blitter.
TEST_F(VideoDriverTest, FillRectThatClipsToNothingDrawsNothing) {
  int runs = gp2x::sim::GetRecord().blitterRuns;
  gVideo.FillRect(320, 0, 10, 10, 0xFFFF);
  gVideo.FillRect(-10, 0, 10, 10, 0xFFFF);
  gVideo.FillRect(0, 0, 0, 10, 0xFFFF);
  EXPECT_EQ(gp2x::sim::GetRecord().blitterRuns, runs);
}

// A blended fill bypasses the blitter, and the pixel just past the width keeps its colour.
TEST_F(VideoDriverTest, BlendedFillRectGoesPixelByPixel) {
  for (int x = 0; x < 7; ++x) Back(x, 0) = 0x001F;
  gVideo.SetBlend(-128);
  int runs = gp2x::sim::GetRecord().blitterRuns;
  gVideo.FillRect(0, 0, 6, 1, 0xF800);  // four at a time, then the remainder
  EXPECT_EQ(gp2x::sim::GetRecord().blitterRuns, runs);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Back(x, 0), 0x780F) << x;
  EXPECT_EQ(Back(6, 0), 0x001F);
}

// Both end points are drawn, so 0..9 gives 10 points.
TEST_F(VideoDriverTest, HorizontalLineDrawsEveryPoint) {
  gVideo.DrawLine(0, 5, 9, 5, 0xFFFF);
  int drawn = 0;
  for (int x = 0; x < 320; ++x) drawn += Back(x, 5) == 0xFFFF;
  EXPECT_EQ(drawn, 10);
  EXPECT_EQ(Back(9, 5), 0xFFFF);
}

// Lists every non-zero back-buffer pixel row by row, so the points come out in order of y, then x.
std::vector<std::pair<int, int>> DrawnPoints() {
  std::vector<std::pair<int, int>> points;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      if (gVideo.backBuffer[y * 320 + x] != 0) points.emplace_back(x, y);
  return points;
}

TEST_F(VideoDriverTest, LinesFollowBresenhamOnTheDrivingAxis) {
  using Points = std::vector<std::pair<int, int>>;
  // From (0, 0) to (5, 2), x drives with one point per column, and y rises at x = 2 and x = 4.
  gVideo.DrawLine(0, 0, 5, 2, 1);
  EXPECT_EQ(DrawnPoints(), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
  gVideo.Clear();
  gVideo.DrawLine(2, 4, 0, 0, 1);  // y drives, drawn from the first point
  EXPECT_EQ(DrawnPoints(), (Points{{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}));
  gVideo.Clear();
  gVideo.DrawLine(7, 7, 7, 7, 1);
  EXPECT_EQ(DrawnPoints(), (Points{{7, 7}}));
}

// The points are offset by the clip origin (310, 100). The first line therefore runs from x = -10
// to 330 and is cut to the screen's 320 columns. The second line, at x = 310, spans y = -100 to
// 300 and is cut to rows 0..239.
TEST_F(VideoDriverTest, LinePointsMoveWithTheClipOriginAndStayOnTheScreen) {
  gVideo.clipX = 310;
  gVideo.clipY = 100;
  gVideo.clipWidth = 10;
  gVideo.clipHeight = 10;
  gVideo.DrawLine(-320, 0, 20, 0, 1);  // clipped to the screen, not to the clip rectangle
  int drawn = 0;
  for (int x = 0; x < 320; ++x) drawn += Back(x, 100) != 0;
  EXPECT_EQ(drawn, 320);
  gVideo.DrawLine(0, -200, 0, 200, 1);
  EXPECT_EQ(Back(310, 0), 1);
  EXPECT_EQ(Back(310, 239), 1);
}

TEST_F(VideoDriverTest, LinesWithFarAwayEndPointsDrawOnlyTheirPointsOnTheScreen) {
  // Walking the whole line would take billions of steps; only the screen's part is drawn.
  gVideo.DrawLine(INT_MIN, 7, INT_MAX, 7, 1);
  gVideo.DrawLine(160, INT_MIN, 160, INT_MAX, 2);
  int row = 0, column = 0;
  for (int x = 0; x < 320; ++x) row += Back(x, 7) != 0;
  for (int y = 0; y < 240; ++y) column += Back(160, y) == 2;
  EXPECT_EQ(row, 320);
  EXPECT_EQ(column, 240);
  gVideo.Clear();
  // The diagonal crosses the screen only at (i, i) for i below 240.
  gVideo.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);  // through the origin at 45 degrees
  for (int i = 0; i < 240; ++i) EXPECT_EQ(Back(i, i), 1) << i;
  EXPECT_EQ(DrawnPoints().size(), 240u);
}

TEST_F(VideoDriverTest, LinesBlendEachPoint) {
  Back(3, 3) = 0x001F;
  gVideo.SetBlend(-128);
  gVideo.DrawLine(3, 3, 3, 3, 0xF800);
  EXPECT_EQ(Back(3, 3), 0x780F);
}

// Reads are offset by the clip origin: 310 + 10 = 320 is past the right edge, and -11 + 10 = -1 is
// left of it. Off-screen reads return 0 and leave LastPixelRead unchanged.
TEST_F(VideoDriverTest, ReadPixelReadsAtTheClipOriginAndRemembersWhere) {
  Back(15, 25) = 0xBEEF;
  gVideo.clipX = 10;
  gVideo.clipY = 20;
  EXPECT_EQ(gVideo.ReadPixel(5, 5), 0xBEEF);
  EXPECT_EQ(gVideo.LastPixelRead(), &Back(15, 25));
  EXPECT_EQ(gVideo.ReadPixel(310, 0), 0);  // off the screen's right edge
  EXPECT_EQ(gVideo.ReadPixel(-11, 0), 0);
  EXPECT_EQ(gVideo.LastPixelRead(), &Back(15, 25));
}

TEST_F(VideoDriverTest, ScreenSizeIsTurnedWhileRotated) {
  int width = 0, height = 0;
  gVideo.GetScreenSize(&width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  gVideo.rotated = 1;
  gVideo.GetScreenSize(&width, &height);
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 320);
}

TEST_F(VideoDriverTest, RotateScreenTurnsThePictureInPlace) {
  std::vector<uint16_t> picture(320 * 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) picture[y * 320 + x] = uint16_t(x + y * 320);
  gVideo.RotateScreen(picture.data());
  // (x, y) goes to (y, 319 - x) of a picture 240 wide.
  EXPECT_EQ(picture[(319 - 0) * 240 + 0], 0);
  EXPECT_EQ(picture[(319 - 5) * 240 + 7], uint16_t(5 + 7 * 320));
  EXPECT_EQ(picture[0 * 240 + 239], uint16_t(319 + 239 * 320));

  // In the 3x2 case, the rows 1 2 3 and 4 5 6 become a picture 2 wide whose rows are 3 6, then 2
  // 5, then 1 4.
  gVideo.width = 3;
  gVideo.height = 2;
  gVideo.pixelCount = 6;
  std::vector<uint16_t> small = {1, 2, 3, 4, 5, 6};
  gVideo.RotateScreen(small.data());
  EXPECT_EQ(small, (std::vector<uint16_t>{3, 6, 2, 5, 1, 4}));
}

TEST_F(VideoDriverTest, BlitterCopiesFromUpperMemory) {
  constexpr int kWidth = 5, kHeight = 3;  // odd width: rows start off 4-byte boundaries
  auto* pixels = static_cast<uint16_t*>(UpperMalloc(kWidth * kHeight * 2));
  ASSERT_NE(pixels, nullptr);
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = uint16_t(100 + i);
  // The arguments here are the source address, source x and y, source stride in bytes, destination
  // x and y, width and height. This copies 3x2 pixels from source row 1 to (3, 7).
  gVideo.BlitterCopy(UpperToPhysical(pixels), 0, 1, kWidth * 2, 3, 7, 3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Back(3 + x, 7 + y), 100 + (1 + y) * kWidth + x) << x << "," << y;
  EXPECT_EQ(Back(2, 7), 0);
  EXPECT_EQ(Back(6, 7), 0);
  UpperFree(pixels);
}

TEST_F(VideoDriverTest, KeyedBlitterCopySkipsTheKey) {
  auto* pixels = static_cast<uint16_t*>(UpperMalloc(4 * 2));
  pixels[0] = 0xF810;
  pixels[1] = 7;
  pixels[2] = 0xF810;
  pixels[3] = 9;
  Back(0, 0) = Back(1, 0) = Back(2, 0) = Back(3, 0) = 0x5555;
  // Source pixels equal to the key 0xF810 leave the destination's 0x5555 in place.
  gVideo.BlitterCopyKeyed(UpperToPhysical(pixels), 0, 0, 8, 0, 0, 4, 1, 0xF810);
  EXPECT_EQ(Back(0, 0), 0x5555);
  EXPECT_EQ(Back(1, 0), 7);
  EXPECT_EQ(Back(2, 0), 0x5555);
  EXPECT_EQ(Back(3, 0), 9);
  UpperFree(pixels);
}

// The registers an operation starts with (register offset -> value), as the hardware needs them.
using BlitRegisters = std::map<uint32_t, uint32_t>;

// The record holds one entry per 32-bit register, so a byte offset is divided by 4. Only the
// listed offsets are checked.
void ExpectLastDrawingBlit(const BlitRegisters& expected) {
  const auto& registers = gp2x::sim::GetRecord().lastDrawingBlit;
  for (const auto& [offset, value] : expected) {
    EXPECT_EQ(registers[offset / 4], value) << std::hex << "register 0x" << offset;
  }
}

// 640 is the back buffer's row length in bytes. Destination (4, 3) gives back + 3 × 640 + 4 × 2.
// Source (2, 1) with stride 40 gives source + 40 + 4. Register 0x2C packs width into the low half
// and height into the high half.
TEST_F(VideoDriverTest, OperationsProgramTheBlitterRegisters) {
  const uint32_t back = gVideo.BackPhysical();
  const uint32_t source = 0x2100000;
  // Even pixels start on a 32-bit word; odd ones set the odd-pixel bit of their control.
  gVideo.BlitterCopy(source, 2, 1, 40, 4, 3, 5, 2);
  ExpectLastDrawingBlit({{0x00, 0x20}, {0x04, back + 3 * 640 + 8}, {0x08, 640},
                         {0x0C, 0x1A0}, {0x10, source + 40 + 4}, {0x14, 40}, {0x20, 0},
                         {0x2C, 5u | 2u << 16}, {0x30, 0x7CC}});
  // Odd x values are rounded down to a word: destination x 5 gives byte 10, which is rounded to 8
  // with the odd bit in 0x30. Source x 3 gives byte 6, which is rounded to 4 with the odd bit in
  // 0x1B0.
  gVideo.BlitterCopy(source, 3, 0, 40, 5, 3, 5, 2);
  ExpectLastDrawingBlit({{0x00, 0x30}, {0x04, back + 3 * 640 + 8}, {0x0C, 0x1B0},
                         {0x10, source + 4}, {0x30, 0x7CC}});
  gVideo.BlitterCopyKeyed(source, 0, 0, 40, 0, 0, 5, 2, 0xF810);
  ExpectLastDrawingBlit({{0x00, 0x20}, {0x04, back}, {0x0C, 0x1A0}, {0x10, source},
                         {0x20, 0}, {0x30, (0xF810u << 16) + 0xFCC}});
  gVideo.BlitterFill(7, 2, 3, 4, 0x1234);
  ExpectLastDrawingBlit({{0x00, 0x30}, {0x04, back + 2 * 640 + 12}, {0x08, 640}, {0x20, 0x30},
                         {0x24, 0x1234}, {0x28, 0x1234}, {0x2C, 3u | 4u << 16},
                         {0x30, 0x7F0}});
  gVideo.BlitterClear();
  ExpectLastDrawingBlit({{0x00, 0x20}, {0x04, back}, {0x08, 640}, {0x20, 0x30}, {0x24, 0},
                         {0x28, 0}, {0x2C, 320u | 240u << 16}, {0x30, 0x3F0}});
}

TEST_F(VideoDriverTest, EveryOperationIsFollowedByADummyBlit) {
  gVideo.BlitterFill(1, 2, 3, 4, 0x00FF);
  // After the fill, the registers hold the dummy blit aimed at the front buffer, while the fill
  // itself has still landed in the back buffer.
  EXPECT_EQ(gp2x::sim::PeekBlitterRegister(0x30), 0x3AAu);
  EXPECT_EQ(gp2x::sim::PeekBlitterRegister(0x2C), 8u | 1u << 16);
  EXPECT_EQ(gp2x::sim::PeekBlitterRegister(0x04), gVideo.FrontPhysical());
  EXPECT_EQ(gp2x::sim::PeekBlitterRegister(0x00), 0x60u);
  EXPECT_EQ(gp2x::sim::PeekBlitterRegister(0x0C), 0x100u);
  EXPECT_EQ(Back(1, 2), 0x00FF);
  EXPECT_EQ(Back(3, 5), 0x00FF);
}

TEST_F(VideoDriverTest, BlitsLeavingTheBackBufferAreRefused) {
  auto* pixels = static_cast<uint16_t*>(UpperMalloc(64 * 64 * 2));
  std::fill(pixels, pixels + 64 * 64, 0xFFFF);
  int runs = gp2x::sim::GetRecord().blitterRuns;
  uint32_t source = UpperToPhysical(pixels);
  // Any part outside the back buffer, and also a zero width, refuses the whole operation.
  gVideo.BlitterCopy(source, 0, 0, 128, 300, 0, 21, 1);   // past the right edge
  gVideo.BlitterCopy(source, 0, 0, 128, 0, 230, 1, 11);   // past the bottom
  gVideo.BlitterCopyKeyed(source, 0, 0, 128, -1, 0, 2, 2, 0);
  gVideo.BlitterFill(0, -1, 2, 2, 0xFFFF);
  gVideo.BlitterFill(0, 0, 0, 2, 0xFFFF);
  EXPECT_EQ(gp2x::sim::GetRecord().blitterRuns, runs);
  // 300 + 20 and 230 + 10 end exactly at the screen's edges, so the copy is allowed. The front
  // buffer stays untouched.
  gVideo.BlitterCopy(source, 0, 0, 128, 300, 230, 20, 10);  // exactly the last corner
  EXPECT_EQ(Back(319, 239), 0xFFFF);
  EXPECT_EQ(gVideo.frontBuffer[0], 0);
  UpperFree(pixels);
}

// Reopening after a Flip shows the primary buffer again, remaps upper memory and recreates the GL
// context.
TEST_F(VideoDriverTest, ReopeningStartsAfresh) {
  gVideo.Flip();
  testing::internal::CaptureStdout();
  gVideo.Open(0, 320, 240, 0);
  testing::internal::GetCapturedStdout();
  ExpectFrameAddressRegisters(0x1000, 0x310);
  EXPECT_EQ(gVideo.backBuffer, Physical(0x3381000));
  EXPECT_TRUE(HasGLContext());
  EXPECT_NE(UpperBase(), nullptr);
  gVideo.FillRect(0, 0, 1, 1, 0x1234);
  EXPECT_EQ(Back(0, 0), 0x1234);
}

TEST_F(VideoDriverTest, ClearBlanksTheWholeBackBuffer) {
  std::fill(gVideo.backBuffer, gVideo.backBuffer + 320 * 240, 0xFFFF);
  // Clear blanks only the back buffer.
  gVideo.Clear();
  EXPECT_EQ(std::vector<uint16_t>(gVideo.backBuffer, gVideo.backBuffer + 320 * 240),
            std::vector<uint16_t>(320 * 240, 0));
  EXPECT_EQ(gVideo.frontBuffer[0], 0);
}

}  // namespace
