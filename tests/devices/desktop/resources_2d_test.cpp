// Fonts, background screens, grabs, collision, saving and off-screen screens of the desktop's
// 2D device, read back from its frame and its files.
#include <GL/gl.h>

#include <filesystem>
#include <fstream>

#include "devices/bmp_file.h"
#include "devices/builtin_font_image.h"
#include "devices/framebuffer_entry_points.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"
#include "drawing_fixture.h"

namespace {

// Colours pack red in the low byte, green in the next and blue in the third, the same order
// ColourOf builds from a pixel's first three bytes.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGrey = 0x404040;

// Packs the pixel's first three bytes into one colour and drops the fourth (alpha), so the result
// compares directly with the frame's colours and the constants above.
uint32_t ColourOf(const RGBAImage& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// ---- Fonts ----------------------------------------------------------------------------------

class FontTest : public DrawingTest {
 protected:
  // Whether the 8 x 8 cell at (x, y) of the frame shows the built-in font's glyph: its opaque
  // pixels in their colour, the rest the background's.
  void ExpectGlyph(int glyph, int x, int y, uint32_t background) {
    RGBAImage font;
    ASSERT_TRUE(BuildBuiltinFontImage(font));
    // Glyphs sit in a grid 16 cells wide: 'A' (65) lies at cell (65 % 16, 65 / 16) = (1, 4), which
    // is pixel (8, 32).
    const int cellX = (glyph % 16) * 8;
    const int cellY = (glyph / 16) * 8;
    int opaque = 0;
    for (int j = 0; j < 8; ++j) {
      for (int i = 0; i < 8; ++i) {
        const bool solid = font.Pixel(cellX + i, cellY + j)[3] != 0;
        opaque += solid ? 1 : 0;
        EXPECT_EQ(FrameColour(x + i, y + j), solid ? ColourOf(font, cellX + i, cellY + j)
                                                   : background)
            << "glyph " << glyph << " pixel " << i << ", " << j;
      }
    }
    // Guards against a blank cell, which would match a background-only frame and pass trivially.
    EXPECT_GT(opaque, 0);
  }
};

TEST_F(FontTest, TheBuiltinFontPrintsItsGlyphsThroughTheVertexList) {
  device_->LoadBuiltinFont(0);
  int width = 0;
  int height = 0;
  device_->GetFontSize(0, &width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  // Font 0's texture entry sits at 65504. A 128 x 64 picture holds 16 x 8 = 128 cells of 8 x 8.
  EXPECT_EQ(device_->textureWidths[65504], 128);
  EXPECT_EQ(device_->textureHeights[65504], 64);
  Clear(kGrey);
  device_->PrintText(0, "AB", 15.5f, 8);  // from whole pixels: 16
  ExpectGlyph('A', 16, 8, kGrey);
  ExpectGlyph('B', 24, 8, kGrey);
  // The two characters left eight entries in the vertex list, four each.
  EXPECT_EQ(device_->vertexList.Count(), 8);
  // 128 glyphs: code 200 is glyph 72.
  device_->PrintText(0, "\xC8", 40, 8);
  // Glyph 72 lies at cell (72 % 16, 72 / 16) = (8, 4), which is picture pixel (64, 32).
  ExpectGlyph(72, 40, 8, kGrey);
}

TEST_F(FontTest, TheGlyphGridFollowsThePicturesShape) {
  const struct {
    int width, height, characterWidth, characterHeight;
  } cases[] = {{256, 128, 16, 16}, {128, 256, 8, 16}, {64, 64, 4, 8}};
  for (const auto& c : cases) {
    const std::string name =
        WritePicture("font.bmp", c.width, c.height, [](int, int) { return kWhite; });
    ASSERT_EQ(device_->LoadFont(3, name.c_str()), 1);
    int width = 0;
    int height = 0;
    device_->GetFontSize(3, &width, &height);
    EXPECT_EQ(width, c.characterWidth) << c.width << " x " << c.height;
    EXPECT_EQ(height, c.characterHeight) << c.width << " x " << c.height;
    EXPECT_EQ(device_->secondTextureNames[65504 + 3], 0u);  // fonts have no 3D variant
  }
  EXPECT_EQ(device_->LoadFont(3, scratch_.File("missing.bmp").c_str()), 0);
  // Starting at 1 shows that the failed load makes GetFontSize write zeros, rather than leaving
  // the values alone.
  int width = 1;
  int height = 1;
  device_->GetFontSize(3, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

// ---- Background screens ---------------------------------------------------------------------

TEST_F(DrawingTest, ALargePictureIsCutIntoTilesOf512) {
  const std::string name =
      WritePicture("large.bmp", 1000, 700, [](int x, int y) { return (x + y) & 0xFF; });
  ASSERT_EQ(device_->LoadScreen(2, name.c_str()), 1);
  const TiledScreen& screen = device_->backEnd->screens[2];
  // A 1000 x 700 picture needs two tiles of 512 across (512 + 488) and two down (512 + 188).
  EXPECT_EQ(screen.columns, 2);
  EXPECT_EQ(screen.rows, 2);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      EXPECT_NE(screen.tileTextures[column][row], 0u);
      EXPECT_EQ(screen.textureWidths[column][row], 512);
      EXPECT_EQ(screen.pictureHeights[column][row], 512);
    }
  }
  // The third column was never used, so it holds no texture.
  EXPECT_EQ(screen.tileTextures[2][0], 0u);
  device_->DrawScreen(2);
  // The screen is drawn from the frame's origin, so frame (100, 50) shows picture pixel (100 + 50)
  // & 0xFF = 150.
  EXPECT_EQ(FrameColour(100, 50), 150u);
  EXPECT_EQ(FrameColour(300, 230), uint32_t((300 + 230) & 0xFF));
  // A picture that does not read keeps the old tiles.
  EXPECT_EQ(device_->LoadScreen(2, scratch_.File("missing.bmp").c_str()), 0);
  EXPECT_EQ(device_->backEnd->screens[2].columns, 2);
  device_->FreeScreen(2);
  // Freeing clears the grid size and the texture names; a failed load above did neither.
  EXPECT_EQ(device_->backEnd->screens[2].columns, 0);
  EXPECT_EQ(device_->backEnd->screens[2].tileTextures[0][0], 0u);
}

TEST_F(DrawingTest, AGrabbedScreenDrawsTheFrameAsItWas) {
  device_->FillRect(0, 0, 160, 240, kRed);
  device_->FillRect(160, 0, 160, 240, kBlue);
  // A lone pixel in the far corner checks that the grab keeps the last row and column and the
  // frame's orientation.
  device_->SetPixel(319, 239, kWhite);
  device_->GrabScreen(3);
  const TiledScreen& screen = device_->backEnd->screens[3];
  EXPECT_EQ(screen.columns, 1);
  EXPECT_EQ(screen.rows, 1);
  EXPECT_EQ(screen.textureWidths[0][0], 512);  // the smallest power of two over the frame
  EXPECT_EQ(screen.pictureWidths[0][0], 320);
  EXPECT_EQ(screen.pictureHeights[0][0], 240);
  // Clearing first ensures that every colour read below comes from the grabbed screen and not from
  // what the frame still held.
  Clear();
  device_->DrawScreen(3);
  EXPECT_EQ(FrameColour(0, 0), uint32_t(kRed));
  EXPECT_EQ(FrameColour(159, 239), uint32_t(kRed));
  EXPECT_EQ(FrameColour(160, 0), uint32_t(kBlue));
  EXPECT_EQ(FrameColour(319, 239), uint32_t(kWhite));
  const uint32_t tile = screen.tileTextures[0][0];
  device_->GrabScreen(3);  // the same size again: the same texture is refilled
  EXPECT_EQ(screen.tileTextures[0][0], tile);
}

// ---- Grabs and collision ----------------------------------------------------------------------

class CollisionTest : public DrawingTest {
 protected:
  // A 4 x 4 sprite, solid where solid(x, y) says.
  void LoadSprite(int sprite, bool (*solid)(int x, int y)) {
    const std::string name = WritePicture("collide.bmp", 4, 4, [solid](int x, int y) {
      // Pixels that are not solid get the colour key, so LoadSprite makes them transparent.
      return solid(x, y) ? kRed : kKey;
    });
    ASSERT_EQ(device_->LoadSprite(sprite, name.c_str(), kKey), 1);
  }
};

TEST_F(CollisionTest, SpritesCollideWhereBothAreSolid) {
  LoadSprite(1, [](int, int) { return true; });
  LoadSprite(2, [](int x, int) { return x == 3; });  // only the right column
  const struct {
    int sprite2, x2, y2, collides;
  } cases[] = {
      {1, 4, 0, 0},  {1, -4, 0, 0}, {1, 0, 4, 0},  // touching edges only
      {1, 3, 3, 1},  {1, -3, -3, 1},
      {2, -2, 0, 1}, {2, -3, 1, 1},  // its solid column over the first sprite
      {2, 1, 0, 0},  {2, -3, 4, 0},  // only its transparent columns overlap
  };
  for (const auto& c : cases) {
    // Sprite 1 stays at (0, 0) and the second sprite moves. For example, sprite 2 at x = -2 puts
    // its solid column 3 at x = 1, inside sprite 1.
    EXPECT_EQ(device_->SpriteCollision(1, c.sprite2, 0, 0, c.x2, c.y2), c.collides)
        << c.sprite2 << " at " << c.x2 << ", " << c.y2;
  }
  // The mask is built from the sprite on the first query and is reused by the later queries.
  EXPECT_NE(device_->backEnd->alphaMasks[1], nullptr);  // made on the first test, kept
}

TEST_F(CollisionTest, AnEmptySpriteNeverCollides) {
  LoadSprite(1, [](int, int) { return true; });
  // A sprite number that was never loaded gives 0 whichever side it is on, and so does 70000.
  EXPECT_EQ(device_->SpriteCollision(1, 5, 0, 0, 0, 0), 0);
  EXPECT_EQ(device_->SpriteCollision(5, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(device_->SpriteCollision(1, 70000, 0, 0, 0, 0), 0);
}

TEST_F(CollisionTest, AGrabbedSpriteTakesTheKeyAsTransparentAndCollidesWithTheGrab) {
  LoadSprite(1, [](int, int) { return true; });
  // Sprite 20 is still empty here, so the answers after the grab show that the grabbed picture
  // decides them.
  ASSERT_EQ(device_->SpriteCollision(1, 20, 0, 0, 0, 0), 0);
  device_->FillRect(0, 0, 10, 10, kRed);
  // Filling with the key punches a 4 x 4 transparent hole at (3..6, 3..6) into the 10 x 10 red
  // block.
  device_->FillRect(3, 3, 4, 4, kKey);
  ASSERT_EQ(device_->GrabSprite(20, 0, 0, 10, 10), 1);
  EXPECT_EQ(device_->textureWidths[20], 32);
  EXPECT_EQ(device_->textureHeights[20], 32);
  EXPECT_EQ(device_->pictureWidths[20], 10);
  EXPECT_EQ(device_->pictureHeights[20], 10);
  Clear(kWhite);
  device_->DrawSprite(20, 50, 50);
  EXPECT_EQ(FrameColour(50, 50), uint32_t(kRed));
  EXPECT_EQ(FrameColour(59, 59), uint32_t(kRed));
  // Drawn at (50, 50), the hole covers (53..56), so the white background shows through at (54,
  // 54).
  EXPECT_EQ(FrameColour(54, 54), uint32_t(kWhite));
  // The 4 x 4 block fits the hole exactly; one pixel off it overlaps the grab's red.
  EXPECT_EQ(device_->SpriteCollision(20, 1, 0, 0, 3, 3), 0);
  // At x = 4, sprite 1 spans columns 4..7, and column 7 is red in the grab.
  EXPECT_EQ(device_->SpriteCollision(20, 1, 0, 0, 4, 3), 1);
  // A new grab replaces the mask.
  Clear();
  device_->FillRect(0, 0, 10, 10, kRed);
  device_->GrabSprite(20, 0, 0, 10, 10);
  EXPECT_EQ(device_->SpriteCollision(20, 1, 0, 0, 3, 3), 1);
}

// ---- Saving -----------------------------------------------------------------------------------

TEST_F(DrawingTest, AScreenshotIsSavedAsBmpOrPngByItsName) {
  Clear(kGrey);
  device_->FillRect(0, 0, 10, 5, kRed);
  device_->SetPixel(319, 239, kBlue);
  const std::string bmp = scratch_.File("shot.bmp");
  ASSERT_EQ(device_->SaveScreenshot(bmp.c_str()), 1);
  // The BMP is compared by its exact byte size for the frame's dimensions, not just checked for
  // existence.
  EXPECT_EQ(std::filesystem::file_size(bmp), uintmax_t(BMP24FileSize(kWidth, kHeight)));
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, bmp.c_str(), kNoColourKey), 1);
  EXPECT_EQ(ColourOf(image, 0, 0), uint32_t(kRed));
  EXPECT_EQ(ColourOf(image, 9, 4), uint32_t(kRed));
  // FillRect takes a width, so a 10-wide rectangle from 0 ends at column 9.
  EXPECT_EQ(ColourOf(image, 10, 4), uint32_t(kGrey));
  EXPECT_EQ(ColourOf(image, 319, 239), uint32_t(kBlue));
  // The upper-case extension still picks PNG.
  const std::string png = scratch_.File("shot.PNG");
  ASSERT_EQ(device_->SaveScreenshot(png.c_str()), 1);
  ASSERT_EQ(LoadPNGImage(image, png.c_str(), kNoColourKey), 1);
  EXPECT_EQ(image.width, kWidth);
  EXPECT_EQ(ColourOf(image, 9, 4), uint32_t(kRed));
  EXPECT_EQ(ColourOf(image, 319, 239), uint32_t(kBlue));
  // The folder "none" does not exist, so the file cannot be written and the call returns 0.
  EXPECT_EQ(device_->SaveScreenshot(scratch_.File("none/shot.bmp").c_str()), 0);
}

TEST_F(DrawingTest, ASavedSpriteIsItsPictureWithTheKeyTransparent) {
  const std::string name = WritePicture("sprite.bmp", 5, 3, [](int x, int y) {
    // A 5 x 3 picture: top row red, the rest blue, with the key at (2, 1).
    return x == 2 && y == 1 ? kKey : (y == 0 ? kRed : kBlue);
  });
  ASSERT_EQ(device_->LoadSprite(7, name.c_str(), kKey), 1);
  const std::string png = scratch_.File("sprite.png");
  ASSERT_EQ(device_->SaveSprite(7, png.c_str()), 1);
  RGBAImage image;
  ASSERT_EQ(LoadPNGImage(image, png.c_str(), kNoColourKey), 1);
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 3);
  EXPECT_EQ(ColourOf(image, 0, 0), uint32_t(kRed));
  EXPECT_EQ(ColourOf(image, 4, 2), uint32_t(kBlue));
  EXPECT_EQ(image.Pixel(0, 0)[3], 255);
  // The transparent pixel holds the colour spread from its neighbours, not the key.
  EXPECT_EQ(image.Pixel(2, 1)[3], 255);
  // Sprite 8 was never loaded, so there is nothing to save.
  EXPECT_EQ(device_->SaveSprite(8, scratch_.File("empty.bmp").c_str()), 0);
}

// ---- Off-screen screens -----------------------------------------------------------------------

class OffscreenTest : public DrawingTest {
 protected:
  // Draws a red square into off-screen screen 1 of 64 x 64 backed by sprite 200 and ends it.
  void DrawIntoOffscreen() {
    Clear(kGrey);
    // Off-screen 1 is 64 x 64 and is backed by sprite 200.
    device_->CreateOffscreen(1, 200, 64, 64);
    device_->SelectDrawScreen(1);
    EXPECT_EQ(device_->currentOffscreen, 1);
    device_->FillRect(8, 8, 16, 16, kRed);
    device_->EndScreenUse();
    // Ending the use returns currentOffscreen to -1, meaning drawing goes to the frame again.
    EXPECT_EQ(device_->currentOffscreen, -1);
  }

  // The frame's top-left corner is as it was, and the sprite shows the square on nothing.
  void ExpectSquareInSprite() {
    // The frame's corner must still be grey even when the screen is emulated there.
    EXPECT_EQ(FrameColour(10, 10), uint32_t(kGrey));
    EXPECT_EQ(FrameColour(63, 63), uint32_t(kGrey));
    device_->DrawSprite(200, 100, 100);
    EXPECT_EQ(FrameColour(108, 108), uint32_t(kRed));
    EXPECT_EQ(FrameColour(123, 123), uint32_t(kRed));
    // The sprite, drawn at (100, 100), shows the square at 108..123. Point (104, 104) lies outside
    // the square, and (130, 150) is inside the 64 x 64 sprite but off the square; both show the
    // grey beneath, so the rest of the sprite is transparent.
    EXPECT_EQ(FrameColour(104, 104), uint32_t(kGrey));
    EXPECT_EQ(FrameColour(130, 150), uint32_t(kGrey));
  }
};

TEST_F(OffscreenTest, TheBackingSpriteHasTheScreensSizeInAPowerOfTwoTexture) {
  device_->CreateOffscreen(0, 100, 100, 1);
  EXPECT_EQ(device_->pictureWidths[100], 100);
  EXPECT_EQ(device_->pictureHeights[100], 1);
  EXPECT_EQ(device_->textureWidths[100], 128);
  // A 100 x 1 screen gets a 128 x 2 texture, while the picture keeps 100 x 1.
  EXPECT_EQ(device_->textureHeights[100], 2);
  EXPECT_EQ(device_->offscreenTargets[0].sprite, 100);
}

TEST_F(OffscreenTest, DrawingGoesIntoTheSpriteThroughAFramebuffer) {
  ASSERT_TRUE(CanBindFramebuffers()) << "the GL here offers framebuffer objects";
  DrawIntoOffscreen();
  EXPECT_TRUE(device_->offscreenTargets[1].HasFramebuffer());
  ExpectSquareInSprite();
}

TEST_F(OffscreenTest, WithoutFramebuffersTheScreenIsEmulatedInTheFramesCorner) {
  const FramebufferEntryPoints loaded = gFramebufferEntryPoints;
  // Emptying the global entry points makes the device find no framebuffer functions and fall back
  // to emulation.
  gFramebufferEntryPoints = FramebufferEntryPoints{};
  DrawIntoOffscreen();
  EXPECT_FALSE(device_->offscreenTargets[1].HasFramebuffer());
  ExpectSquareInSprite();
  // Restored so that later tests get framebuffers again.
  gFramebufferEntryPoints = loaded;
}

TEST_F(OffscreenTest, SelectingAnotherScreenEndsTheFirst) {
  device_->CreateOffscreen(2, 201, 16, 16);
  device_->CreateOffscreen(3, 202, 16, 16);
  device_->SelectDrawScreen(2);
  device_->FillRect(0, 0, 16, 16, kRed);
  // Selecting screen 3 while screen 2 is active ends screen 2, which keeps its red.
  device_->SelectDrawScreen(3);
  EXPECT_EQ(device_->currentOffscreen, 3);
  device_->EndScreenUse();
  Clear(kGrey);
  device_->DrawSprite(201, 0, 0);
  device_->DrawSprite(202, 20, 0);
  EXPECT_EQ(FrameColour(5, 5), uint32_t(kRed));
  // Nothing was drawn into screen 3, so its sprite shows only the grey beneath.
  EXPECT_EQ(FrameColour(25, 5), uint32_t(kGrey));
}

}  // namespace
