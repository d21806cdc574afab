// Rectangles, lines, pixels, polygons and sprites drawn by the desktop's 2D device, read back
// from its frame.
#include <GL/gl.h>

#include "drawing_fixture.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;

TEST_F(DrawingTest, ARectangleCoversExactlyItsPixelsEvenWithANegativeSize) {
  device_->FillRect(10, 20, 30, 15, kRed);
  EXPECT_EQ(FrameColour(10, 20), uint32_t(kRed));
  EXPECT_EQ(FrameColour(39, 34), uint32_t(kRed));
  EXPECT_EQ(FrameColour(9, 20), 0u);
  EXPECT_EQ(FrameColour(40, 20), 0u);
  EXPECT_EQ(FrameColour(10, 19), 0u);
  EXPECT_EQ(FrameColour(10, 35), 0u);
  // From x = 50 ten pixels to the left: 41 to 50.
  device_->FillRect(50, 60, -10, -5, kGreen);
  EXPECT_EQ(FrameColour(41, 56), uint32_t(kGreen));
  EXPECT_EQ(FrameColour(50, 60), uint32_t(kGreen));
  EXPECT_EQ(FrameColour(40, 58), 0u);
  EXPECT_EQ(FrameColour(51, 58), 0u);
  EXPECT_EQ(FrameColour(45, 55), 0u);
  EXPECT_EQ(FrameColour(45, 61), 0u);
}

TEST_F(DrawingTest, ALineIncludesItsEndPoint) {
  device_->DrawLine(5, 5, 15, 5, kBlue);
  device_->DrawLine(30, 10, 30, 2, kGreen);
  for (int x = 5; x <= 15; ++x) EXPECT_EQ(FrameColour(x, 5), uint32_t(kBlue)) << x;
  EXPECT_EQ(FrameColour(4, 5), 0u);
  EXPECT_EQ(FrameColour(16, 5), 0u);
  for (int y = 2; y <= 10; ++y) EXPECT_EQ(FrameColour(30, y), uint32_t(kGreen)) << y;
  EXPECT_EQ(FrameColour(30, 1), 0u);
  EXPECT_EQ(FrameColour(30, 11), 0u);
}

TEST_F(DrawingTest, APixelIsSetAndReadBackAsBbggrr) {
  device_->SetPixel(7, 9, 0x336699);
  EXPECT_EQ(FrameColour(7, 9), 0x336699u);
  EXPECT_EQ(device_->GetPixel(7, 9), 0x336699);
  EXPECT_EQ(FrameColour(8, 9), 0u);
  EXPECT_EQ(FrameColour(7, 10), 0u);
  EXPECT_EQ(device_->GetPixel(0, 0), 0);
}

TEST_F(DrawingTest, TheGlobalAlphaWeighsPrimitivesAndTheKeyColourIsTransparent) {
  Clear(kWhite);
  device_->SetBlendFactor(-1);  // blending by alpha
  device_->FillRect(0, 0, 10, 10, kKey);
  EXPECT_EQ(FrameColour(5, 5), uint32_t(kWhite));
  Clear(0x000040);               // red 0x40
  device_->SetBlendFactor(0.5f);  // adding, each channel weighted by one half
  device_->FillRect(0, 0, 10, 10, kWhite);
  device_->SetPixel(20, 20, kRed);
  EXPECT_EQ(FrameColour(5, 5), 0x7F7FBFu);  // 0x7F added to each channel
  EXPECT_EQ(FrameColour(20, 20), 0x0000BFu);
  EXPECT_EQ(FrameColour(30, 30), 0x000040u);
}

TEST_F(DrawingTest, APolygonIsAFanOfItsCornersInTheirColours) {
  device_->BeginPolygon(-1);
  device_->AddPolygonVertex(10, 10, 0, 0, kGreen);
  device_->AddPolygonVertex(10, 50, 0, 0, kGreen);
  device_->AddPolygonVertex(50, 50, 0, 0, kGreen);
  device_->AddPolygonVertex(50, 10, 0, 0, kGreen);
  device_->DrawPolygon();
  EXPECT_EQ(FrameColour(30, 30), uint32_t(kGreen));
  EXPECT_EQ(FrameColour(60, 30), 0u);
}

// A 4 x 3 sprite: red top row, green middle row with the key in its second pixel, blue bottom
// row with white in its last pixel.
class SpriteDrawingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const std::string name = WritePicture("sprite.bmp", 4, 3, [](int x, int y) {
      if (y == 0) return kRed;
      if (y == 1) return x == 1 ? kKey : kGreen;
      return x == 3 ? kWhite : kBlue;
    });
    ASSERT_EQ(device_->LoadSprite(kSprite, name.c_str(), kKey), 1);
    Clear(0x404040);
  }

  // The sprite as it lies on the frame from (x, y): each row a string of r, g, b, w, . (for
  // the background).
  std::string Drawn(int x, int y, int width, int height) const {
    std::string rows;
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) {
        switch (FrameColour(x + i, y + j)) {
          case uint32_t(kRed): rows += 'r'; break;
          case uint32_t(kGreen): rows += 'g'; break;
          case uint32_t(kBlue): rows += 'b'; break;
          case uint32_t(kWhite): rows += 'w'; break;
          case 0x404040u: rows += '.'; break;
          default: rows += '?';
        }
      }
      rows += '|';
    }
    return rows;
  }

  static constexpr int kSprite = 12;
};

TEST_F(SpriteDrawingTest, ALoadedSpriteHasItsSizesAndItsKeyTransparent) {
  int width = 0;
  int height = 0;
  device_->GetSpriteSize(kSprite, &width, &height);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 3);
  EXPECT_EQ(device_->textureWidths[kSprite], 4);
  EXPECT_EQ(device_->textureHeights[kSprite], 4);
  EXPECT_NE(device_->secondTextureNames[kSprite], 0u);
  // Whole pixels: 10.2 is drawn from 11.
  device_->DrawSprite(kSprite, 10.2f, 20);
  EXPECT_EQ(Drawn(10, 20, 6, 3), ".rrrr.|.g.gg.|.bbbw.|");
}

TEST_F(SpriteDrawingTest, NegativeSizesMirrorTheSpriteAboutItsStartEdge) {
  device_->DrawSpriteStretched(kSprite, 10, 10, 4, 3);
  EXPECT_EQ(Drawn(10, 10, 4, 3), "rrrr|g.gg|bbbw|");
  device_->DrawSpriteStretched(kSprite, 24, 20, -4, 3);  // covers 20 to 23
  EXPECT_EQ(Drawn(20, 20, 4, 3), "rrrr|gg.g|wbbb|");
  device_->DrawSpriteStretched(kSprite, 34, 33, -4, -3);  // half a turn over 30..33, 30..32
  EXPECT_EQ(Drawn(30, 30, 4, 3), "wbbb|gg.g|rrrr|");
}

TEST_F(SpriteDrawingTest, ATurnedSpriteTurnsAboutItsCentre) {
  const std::string name = WritePicture("halves.bmp", 8, 4, [](int x, int) {
    return x < 4 ? kRed : kBlue;
  });
  ASSERT_EQ(device_->LoadSprite(kSprite, name.c_str(), kKey), 1);
  // Filtering blends the halves at the seam and, with the half-texel inset, the far edge with
  // the near one: the pixels looked at lie away from both.
  device_->DrawSpriteRotoZoom(kSprite, 50, 50, 0, 1);
  EXPECT_EQ(Drawn(50, 51, 3, 1), "rrr|");
  EXPECT_EQ(Drawn(55, 51, 2, 1), "bb|");
  device_->DrawSpriteRotoZoom(kSprite, 50, 60, 180, 1);
  EXPECT_EQ(Drawn(51, 61, 2, 1), "bb|");
  EXPECT_EQ(Drawn(55, 61, 2, 1), "rr|");
  // A quarter turn counter-clockwise stands the sprite on its end: the left half at the bottom.
  device_->DrawSpriteRotoZoom(kSprite, 50, 80, 90, 1);
  EXPECT_EQ(FrameColour(54, 79), uint32_t(kBlue));
  EXPECT_EQ(FrameColour(54, 85), uint32_t(kRed));
}

}  // namespace
