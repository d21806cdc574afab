// Pixels, lines, rectangles and polygons through the commands.
#include <gtest/gtest.h>

#include <cmath>

#include "devices/gl_polygons.h"
#include "draw_commands_fixture.h"

namespace {

class DrawShapesTest : public DrawCommandsTest {};

TEST_F(DrawShapesTest, GetPixelOfWhiteGivesTheExpandedRgb565Value) {
  CmdSetPixel(3, 4, kWhite);
  EXPECT_EQ(CmdGetPixel(3, 4), 0xF8FCF8);  // 16317688: each channel's low bits read 0
  // A colour with every bit set reads back as an unsigned value, never as a negative one.
  CmdSetPixel(5, 4, 4294967295.0);
  EXPECT_EQ(CmdGetPixel(5, 4), 0xF8FCF8);
}

// The screen is filled white first, so a 0 read from any of these points comes from the point
// being outside. The points lie one step past each edge, plus two values far outside the int
// range.
TEST_F(DrawShapesTest, GetPixelOutsideTheScreenIsZero) {
  CmdFillRect(0, 0, 320, 240, kWhite);
  const double outside[][2] = {{-1, 0}, {0, -1}, {320, 0}, {0, 240}, {1e10, 0}, {-1e10, 0}};
  for (const auto& at : outside) EXPECT_EQ(CmdGetPixel(at[0], at[1]), 0) << at[0] << "," << at[1];
}

TEST_F(DrawShapesTest, PixelPositionsAreTruncatedTowardZero) {
  FillBack(0);
  CmdSetPixel(10.9, 20.9, kWhite);
  EXPECT_EQ(Back(10, 20), kWhitePixel);
  // A count of exactly 1 shows the fractional position wrote to a single pixel.
  EXPECT_EQ(CountBackDifferentFrom(0), 1);
  EXPECT_EQ(CmdGetPixel(10.99, 20.5), 0xF8FCF8);
  CmdSetPixel(-0.9, -0.9, kWhite);  // truncated to (0, 0), not (-1, -1)
  EXPECT_EQ(Back(0, 0), kWhitePixel);
}

// Colours are unsigned: negative numbers and NaN draw black, numbers past the range white.
TEST_F(DrawShapesTest, ColoursAreConvertedAsUnsignedNumbers) {
  // The colour's low byte is red and its third byte is blue, so 255.9 truncates to 255 and draws
  // red, while 0xFF0000 + 0.5 draws blue. 4294967296 and 1e30 lie above 32 bits and give 0xFFFF.
  const struct {
    double colour;
    uint16_t pixel;
  } cases[] = {{255.9, kRedPixel},        {0x00FF00, kGreenPixel}, {-1, 0},
               {-16777215, 0},            {NAN, 0},                {4294967296.0, 0xFFFF},
               {1e30, 0xFFFF},            {0xFF0000 + 0.5, kBluePixel}};
  for (const auto& c : cases) {
    // Each case starts from a background that is not black, so a result of black is really drawn.
    FillBack(0x1234);
    CmdFillRect(2, 2, 4, 4, c.colour);
    EXPECT_EQ(Back(3, 3), c.pixel) << c.colour;
  }
}

// Going back five pixels from x = 10 covers columns 6..10. The height of 5 covers rows 10..14.
TEST_F(DrawShapesTest, FillRectWithANegativeWidthReachesBackFromX) {
  FillBack(0);
  CmdFillRect(10, 10, -5, 5, kRed);
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_TRUE(BoxOf(kRedPixel, &left, &top, &right, &bottom));
  EXPECT_EQ(left, 6);
  EXPECT_EQ(right, 10);
  EXPECT_EQ(top, 10);
  EXPECT_EQ(bottom, 14);
}

// The ends truncate to (10, 20) and (30, 20). Both ends are drawn, which gives 21 pixels in a
// single row.
TEST_F(DrawShapesTest, DrawLineJoinsTheTruncatedEndPoints) {
  FillBack(0);
  CmdDrawLine(10.9, 20.5, 30.2, 20.9, kGreen);
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_TRUE(BoxOf(kGreenPixel, &left, &top, &right, &bottom));
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 30);
  EXPECT_EQ(top, 20);
  EXPECT_EQ(bottom, 20);
  EXPECT_EQ(CountBackDifferentFrom(0), 21);
}

// The corner (5.9, -6.9) truncates toward zero to (5, -6). u is picture x over the sprite's width
// (32.5 / 64), and v = 0.75 matches (32 - 8) / 32 for a sprite 32 pixels high. A colour of 255 is
// red, and any colour other than the key is opaque.
TEST_F(DrawShapesTest, PolygonCornersAreWholePixelsWithPictureCoordinates) {
  MakeSprite(3, 64, 32, kRed);
  CmdBeginPolygon(3.7);
  EXPECT_EQ(device_->boundSprite, 3);
  CmdAddPolygonVertex(5.9, -6.9, 32.5, 8, 255);
  CmdAddPolygonVertex(0, 0, 0, 0, OpenGLRainbows::kDefaultColourKey);
  ASSERT_EQ(gPolygonVertices.Count(), 2);
  EXPECT_EQ(gPolygonVertices[0].x, 5.0f);
  EXPECT_EQ(gPolygonVertices[0].y, -6.0f);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].u, 32.5f / 64);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].v, 0.75f);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].r, 1.0f);
  EXPECT_FLOAT_EQ(gPolygonVertices[0].g, 0.0f);
  EXPECT_EQ(gPolygonVertices[0].a, 1.0f);
  EXPECT_EQ(gPolygonVertices[1].a, 0.0f);  // the colour key is transparent
}

TEST_F(DrawShapesTest, EndPolygonDrawsTheFan) {
  FillPattern();
  // -1 binds no sprite, so the fan is drawn in flat colour. Its four corners make a 60 x 40
  // rectangle that is green at its centre, while the pattern outside it is left untouched.
  CmdBeginPolygon(-1);
  CmdAddPolygonVertex(100, 100, 0, 0, kGreen);
  CmdAddPolygonVertex(160, 100, 0, 0, kGreen);
  CmdAddPolygonVertex(160, 140, 0, 0, kGreen);
  CmdAddPolygonVertex(100, 140, 0, 0, kGreen);
  CmdEndPolygon();
  EXPECT_EQ(Back(130, 120), kGreenPixel);
  EXPECT_EQ(Back(50, 50), Pattern(50, 50));
}

}  // namespace
