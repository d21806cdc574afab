#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "draw_commands_fixture.h"

namespace {

constexpr Rgb kKeyRgb{255, 0, 128};  // the default colour key 0x8000FF
constexpr Rgb kGreenRgb{0, 255, 0};
constexpr Rgb kWhiteRgb{255, 255, 255};
constexpr uint16_t kBackground = 0x1234;

// A rectangle of pixels, edges included.
struct Box {
  int left, top, right, bottom;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

class DrawSpritesTest : public DrawCommandsTest {
 protected:
  // An opaque white width x height sprite in the slot, loaded by the command.
  void LoadWhiteSprite(double sprite, int width, int height) {
    const std::string path =
        WriteFramedBmp("white.bmp", width, height, kWhiteRgb, kWhiteRgb, 0);
    CmdLoadSprite(path.c_str(), sprite);
  }

  // Where the last drawing put white pixels, on a back buffer cleared before it.
  Box WhiteBox() {
    Box box{};
    EXPECT_TRUE(BoxOf(kWhitePixel, &box.left, &box.top, &box.right, &box.bottom));
    return box;
  }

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

TEST_F(DrawSpritesTest, LoadSpriteTakesTheCurrentColourKey) {
  // A green frame around magenta: green is the current key, the default key is not.
  const std::string path = WriteFramedBmp("framed.bmp", 10, 10, kKeyRgb, kGreenRgb, 2);
  CmdSetColourKey(kGreen);
  CmdLoadSprite(path.c_str(), 4.9);
  FillBack(kBackground);
  CmdDrawSprite(4, 20, 20);
  EXPECT_EQ(Back(20, 20), kBackground);  // the frame is transparent
  EXPECT_EQ(Back(25, 25), rgb565::FromColour(OpenGLRainbows::kDefaultColourKey));
  double width = 0, height = 0;
  CmdGetSpriteSize(4, &width, &height);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 10);
}

TEST_F(DrawSpritesTest, LoadSpriteDefaultKeyAlwaysTakesTheDefaultKey) {
  const std::string path = WriteFramedBmp("framed.bmp", 10, 10, kGreenRgb, kKeyRgb, 2);
  CmdSetColourKey(kGreen);
  EXPECT_EQ(CmdLoadSpriteDefaultKey(path.c_str(), 4), 1);
  FillBack(kBackground);
  CmdDrawSprite(4, 20, 20);
  EXPECT_EQ(Back(20, 20), kBackground);  // the magenta frame is transparent
  EXPECT_EQ(Back(25, 25), kGreenPixel);
  EXPECT_EQ(device_->colourKey, kGreen);  // the current key is left alone
}

TEST_F(DrawSpritesTest, LoadSpriteDefaultKeyReportsAFailedLoadAndLeavesTheSpriteDeleted) {
  LoadWhiteSprite(4, 10, 10);
  EXPECT_EQ(CmdLoadSpriteDefaultKey(WriteNotAPicture("bad.bmp").c_str(), 4), 0);
  double width = -1, height = -1;
  CmdGetSpriteSize(4, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(device_->textureWidths[4], -1);
}

TEST_F(DrawSpritesTest, LoadSpriteOfANameThatDoesNotResolveSaysSoAndDeletesTheSprite) {
  LoadWhiteSprite(4, 10, 10);
  testing::internal::CaptureStdout();
  CmdLoadSprite("", 4);
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "LOADSPRITE: failed to open file: \n");
  double width = -1, height = -1;
  CmdGetSpriteSize(4, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// Positions are truncated toward zero: -0.5 draws at 0, not at -1.
TEST_F(DrawSpritesTest, DrawSpriteTruncatesThePosition) {
  LoadWhiteSprite(3, 10, 10);
  const struct {
    double x, y;
    int left, top, right, bottom;
  } cases[] = {{10.7, 20.2, 10, 20, 19, 29}, {-0.5, -0.9, 0, 0, 9, 9}, {-3, 5, 0, 5, 6, 14}};
  for (const auto& c : cases) {
    FillBack(0);
    CmdDrawSprite(3.9, c.x, c.y);
    EXPECT_EQ(WhiteBox(), (Box{c.left, c.top, c.right, c.bottom})) << c.x;
  }
}

TEST_F(DrawSpritesTest, DrawSpriteStretchedCoversTheRectangle) {
  LoadWhiteSprite(3, 10, 10);
  FillBack(0);
  // x from trunc(20.5) to trunc(20.5 + 40.7) = 61, y from 30 to trunc(50.7) = 50, exclusive.
  CmdDrawSpriteStretched(3, 20.5, 30.5, 40.7, 20.2);
  EXPECT_EQ(WhiteBox(), (Box{20, 30, 60, 49}));
}

// The sprite grows or shrinks about the centre it has when drawn unscaled at (x, y).
TEST_F(DrawSpritesTest, DrawSpriteZoomedScalesAboutTheCentre) {
  LoadWhiteSprite(3, 10, 10);
  const struct {
    double zoomX, zoomY;
    int left, top, right, bottom;
  } cases[] = {
      {2, 2, 45, 45, 64, 64},      // 20 x 20 over (45, 45) to (65, 65)
      {1, 1, 50, 50, 59, 59},      // as DrawSprite draws it
      {0.5, 3, 52, 40, 56, 69},    // 5 x 30 from (52.5, 40)
  };
  for (const auto& c : cases) {
    FillBack(0);
    CmdDrawSpriteZoomed(3, 50, 50, c.zoomX, c.zoomY);
    EXPECT_EQ(WhiteBox(), (Box{c.left, c.top, c.right, c.bottom})) << c.zoomX << "," << c.zoomY;
  }
}

TEST_F(DrawSpritesTest, DrawSpriteZoomedOfAnEmptyOrOutOfTableSpriteDrawsNothing) {
  FillBack(kBackground);
  CmdDrawSpriteZoomed(3, 50, 50, 2, 2);
  CmdDrawSpriteZoomed(70000, 50, 50, 2, 2);
  CmdDrawSpriteZoomed(-1, 50, 50, 2, 2);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

// Unturned and unzoomed, the rotating commands draw the sprite where DrawSprite does.
TEST_F(DrawSpritesTest, RotatedDrawingKeepsTheSpritesCentre) {
  LoadWhiteSprite(3, 10, 20);
  FillBack(0);
  CmdDrawSpriteRotated(3, 50.8, 50.8, 0);
  EXPECT_EQ(WhiteBox(), (Box{50, 50, 59, 69}));

  FillBack(0);
  CmdDrawSpriteRotoZoom(3, 50, 50, 0, 1);
  EXPECT_EQ(WhiteBox(), (Box{50, 50, 59, 69}));

  // A quarter turn lays the 10 x 20 sprite on its side about the same centre (55, 60).
  FillBack(0);
  CmdDrawSpriteRotated(3, 50, 50, 90);
  const Box box = WhiteBox();
  EXPECT_NEAR((box.left + box.right) / 2.0, 55, 1.0);
  EXPECT_NEAR((box.top + box.bottom) / 2.0, 60, 1.0);
  EXPECT_NEAR(box.right - box.left + 1, 20, 1);
  EXPECT_NEAR(box.bottom - box.top + 1, 10, 1);
}

TEST_F(DrawSpritesTest, DrawSpriteRotoZoomScalesTheTurnedSprite) {
  LoadWhiteSprite(3, 10, 10);
  FillBack(0);
  CmdDrawSpriteRotoZoom(3, 100, 100, 0, 1);
  const Box unzoomed = WhiteBox();
  FillBack(0);
  CmdDrawSpriteRotoZoom(3, 100, 100, 0, 2.5);
  const Box zoomed = WhiteBox();
  // The zoom is not taken for the angle: the picture grows on both axes.
  EXPECT_GT(zoomed.right - zoomed.left, 2 * (unzoomed.right - unzoomed.left));
  EXPECT_GT(zoomed.bottom - zoomed.top, 2 * (unzoomed.bottom - unzoomed.top));
}

TEST_F(DrawSpritesTest, GrabSpriteTakesTheTruncatedRectangle) {
  FillBack(0);
  device_->FillRect(10, 20, 5, 4, kRed);
  CmdGrabSprite(9.9, 10.9, 20.9, 5.9, 4.9);
  double width = 0, height = 0;
  CmdGetSpriteSize(9, &width, &height);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(device_->backEnd->Sprite(9)->Pixel(x, y), kRedPixel);
}

// The first sprite with its position, then the second with its position.
TEST_F(DrawSpritesTest, SpriteCollisionTakesEachSpriteWithItsOwnPosition) {
  LoadWhiteSprite(1, 10, 10);
  LoadWhiteSprite(2, 2, 2);
  const struct {
    double sprite1, x1, y1, sprite2, x2, y2;
    double collides;
  } cases[] = {
      {1, 0, 0, 2, 9, 9, 1},     // the small one on the big one's corner
      {2, 0, 0, 1, 9, 9, 0},     // the big one far off the small one
      {2, 0, 0, 1, 1.9, 1.9, 1}, // truncated to (1, 1): they overlap
      {1, 0, 0, 2, 10, 0, 0},    // touching edges
      {1, 0, 0, 2, 9.99, 0, 1},  // truncated to 9
      {1, 0, 0, 5, 0, 0, 0},     // an empty sprite collides with nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CmdSpriteCollision(c.sprite1, c.x1, c.y1, c.sprite2, c.x2, c.y2), c.collides)
        << c.sprite1 << " at " << c.x1 << "," << c.y1 << " with " << c.sprite2 << " at "
        << c.x2 << "," << c.y2;
  }
}

TEST_F(DrawSpritesTest, GetSpriteSizeOfEmptyAndOutOfTableSpritesIsZero) {
  for (double sprite : {7.0, 65536.0, -1.0, 1e10}) {
    double width = -1, height = -1;
    CmdGetSpriteSize(sprite, &width, &height);
    EXPECT_EQ(width, 0) << sprite;
    EXPECT_EQ(height, 0) << sprite;
  }
}

TEST_F(DrawSpritesTest, GetSpriteTextureGivesTheFirstTextureName) {
  LoadWhiteSprite(3, 8, 8);
  EXPECT_EQ(CmdGetSpriteTexture(3), 0);  // made on first use
  CmdBeginPolygon(3);
  EXPECT_NE(device_->firstTextureNames[3], 0u);
  EXPECT_EQ(CmdGetSpriteTexture(3.5), device_->firstTextureNames[3]);
  EXPECT_EQ(CmdGetSpriteTexture(-1), 0);
  EXPECT_EQ(CmdGetSpriteTexture(65536), 0);
}

TEST_F(DrawSpritesTest, SaveSpriteWritesAPictureThatLoadsBack) {
  LoadWhiteSprite(3, 6, 7);
  const std::string path = PathOf("saved.bmp");
  CmdSaveSprite(path.c_str(), 3.2);
  CmdLoadSprite(path.c_str(), 8);
  double width = 0, height = 0;
  CmdGetSpriteSize(8, &width, &height);
  EXPECT_EQ(width, 6);
  EXPECT_EQ(height, 7);
  EXPECT_EQ(device_->backEnd->Sprite(8)->Pixel(3, 3), kWhitePixel);
}

}  // namespace
