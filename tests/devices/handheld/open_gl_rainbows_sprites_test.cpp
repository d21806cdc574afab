// Sprites of the device: loading with the colour key, drawing, rotation, grabbing, collision,
// saving and textures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "device_fixture.h"
#include "devices/bmp_file.h"
#include "devices/handheld/colour565.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/upper_memory.h"
#include "devices/rgba_image.h"

namespace {

// The key's integer form has red in the low byte, as FillRect drawing 0x0000FF as red shows:
// 0x8000FF is red 255, green 0, blue 128.
constexpr Rgb kKeyRgb{255, 0, 128};  // the default colour key 0x8000FF
// Filled into the back buffer before drawing, so CountBackDifferentFrom counts just the pixels a
// call changed.
constexpr uint16_t kBackground = 0x1234;

// Pixel (x, y) holds its own position in red and green; the centre pixel is the key.
Rgb Numbered(int x, int y) { return Rgb{uint8_t(8 * x + 8), uint8_t(4 * y + 4), 64}; }
// Expected back-buffer value of picture pixel (x, y); for example (0, 0) is Rgb{8, 4, 64} through
// rgb565::FromRgb. With blue always 64, no Numbered pixel equals the key, whose blue is 128.
uint16_t Numbered565(int x, int y) {
  const Rgb rgb = Numbered(x, y);
  return rgb565::FromRgb(rgb.red, rgb.green, rgb.blue);
}

// The helpers write a BMP with WriteBmp and load it with the default key 0x8000FF, requiring
// LoadSprite to return 1.
class DeviceSpriteTest : public DeviceTest {
 protected:
  // A 5 x 5 sprite in slot 7 whose centre pixel is the colour key.
  void LoadKeyedSprite() {
    // Only pixel (2, 2) matches the key, so 24 of the 25 pixels are opaque.
    const std::string path = WriteBmp("keyed.bmp", 5, 5, [](int x, int y) {
      return x == 2 && y == 2 ? kKeyRgb : Numbered(x, y);
    });
    ASSERT_EQ(device_->LoadSprite(7, path.c_str(), 0x8000FF), 1);
  }

  // A square sprite, opaque white, in the slot.
  void LoadWhiteSquare(int sprite, int side) {
    // The side is part of the file name, so squares of different sides get separate files.
    const std::string path = WriteBmp("white" + std::to_string(side) + ".bmp", side, side,
                                      [](int, int) { return Rgb{255, 255, 255}; });
    ASSERT_EQ(device_->LoadSprite(sprite, path.c_str(), 0x8000FF), 1);
  }
};

TEST_F(DeviceSpriteTest, LoadSpriteSetsAllFourSizes) {
  LoadKeyedSprite();
  int width = 0;
  int height = 0;
  device_->GetSpriteSize(7, &width, &height);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 5);
  EXPECT_EQ(device_->textureWidths[7], 5);
  EXPECT_EQ(device_->textureHeights[7], 5);
}

TEST_F(DeviceSpriteTest, DrawSpriteSkipsKeyPixels) {
  LoadKeyedSprite();
  FillBack(kBackground);
  device_->DrawSprite(7, 10.9f, 20.2f);  // truncated to (10, 20)
  // The sprite covers columns 10 to 14 and rows 20 to 24; (12, 22) is its key pixel and (9, 20)
  // lies just left of it.
  EXPECT_EQ(Back(10, 20), Numbered565(0, 0));
  EXPECT_EQ(Back(14, 24), Numbered565(4, 4));
  EXPECT_EQ(Back(12, 22), kBackground);
  EXPECT_EQ(Back(9, 20), kBackground);
  // 25 pixels less the one key pixel.
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 24);
}

TEST_F(DeviceSpriteTest, DrawSpriteIsPlacedAtTheViewportAndClipped) {
  LoadKeyedSprite();
  FillBack(kBackground);
  device_->SetViewport(100, 50, 3, 3);
  // With the viewport at (100, 50), position (-1, -1) puts picture pixel (0, 0) at (99, 49).
  // Clipping to the 3 x 3 viewport keeps picture pixels 1 to 3 on each axis: 9 pixels less the key
  // at (101, 51) leaves 8 that change.
  device_->DrawSprite(7, -1, -1);
  EXPECT_EQ(Back(100, 50), Numbered565(1, 1));
  EXPECT_EQ(Back(101, 51), kBackground);  // the key pixel
  EXPECT_EQ(Back(102, 52), Numbered565(3, 3));
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 8);
}

TEST_F(DeviceSpriteTest, KeyOfALoadIsTheOneGiven) {
  // Pixel 0 is green, the key passed to this load, and pixel 1 has the default key's colour.
  const std::string path = WriteBmp("green.bmp", 2, 1, [](int x, int) {
    return x == 0 ? Rgb{0, 255, 0} : kKeyRgb;
  });
  ASSERT_EQ(device_->LoadSprite(3, path.c_str(), 0x00FF00), 1);
  FillBack(kBackground);
  device_->DrawSprite(3, 0, 0);
  // The green pixel is skipped, while the default key's colour is now an ordinary opaque colour
  // and is drawn.
  EXPECT_EQ(Back(0, 0), kBackground);
  EXPECT_EQ(Back(1, 0), rgb565::kDefaultKey);
}

TEST_F(DeviceSpriteTest, MissingFileLeavesTheSpriteEmpty) {
  LoadKeyedSprite();
  // A failed reload of a filled slot returns 0 and empties it: picture sizes 0 and texture width
  // -1, the values a fresh device starts with.
  EXPECT_EQ(device_->LoadSprite(7, PathOf("missing.bmp").c_str(), 0x8000FF), 0);
  int width = -1;
  int height = -1;
  device_->GetSpriteSize(7, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(device_->textureWidths[7], -1);
  FillBack(kBackground);
  device_->DrawSprite(7, 0, 0);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceSpriteTest, SlotsOutsideTheTableLoadAndDrawNothing) {
  const std::string path = WriteBmp("one.bmp", 1, 1, [](int, int) { return Rgb{255, 0, 0}; });
  FillBack(kBackground);
  // Each number lies outside the table, whose last slot is 65535 as the load after the loop shows;
  // every call returns 0 or draws nothing.
  for (int sprite : {-1, 65536, 1 << 30}) {
    EXPECT_EQ(device_->LoadSprite(sprite, path.c_str(), 0x8000FF), 0);
    int width = -1;
    int height = -1;
    device_->GetSpriteSize(sprite, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    device_->DrawSprite(sprite, 0, 0);
    device_->DrawSpriteStretched(sprite, 0, 0, 10, 10);
    device_->DrawSpriteRotoZoom(sprite, 0, 0, 45, 2);
    EXPECT_EQ(device_->GrabSprite(sprite, 0, 0, 4, 4), 0);
    EXPECT_EQ(device_->SpriteCollision(sprite, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(device_->SaveSprite(sprite, PathOf("none.bmp").c_str()), 0);
    device_->DeleteSprite(sprite);
  }
  EXPECT_EQ(device_->LoadSprite(65535, path.c_str(), 0x8000FF), 1);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceSpriteTest, OutOfMemoryPrintsAndLeavesTheSpriteEmpty) {
  const std::string path = WriteBmp("big.bmp", 64, 64, [](int, int) { return Rgb{255, 0, 0}; });
  std::vector<void*> taken;
  while (void* block = UpperMalloc(1024)) taken.push_back(block);
  testing::internal::CaptureStdout();
  const int loaded = device_->LoadSprite(9, path.c_str(), 0x8000FF);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Freed straight after the load, so the drawing below and later tests can allocate again.
  for (void* block : taken) UpperFree(block);
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(printed.find("Out of memory"), std::string::npos);
  int width = -1;
  int height = -1;
  device_->GetSpriteSize(9, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  FillBack(kBackground);
  device_->DrawSprite(9, 0, 0);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceSpriteTest, DeleteSpriteEmptiesItsSizes) {
  LoadKeyedSprite();
  device_->DeleteSprite(7);
  // Deletion returns the slot to its empty state: picture width 0, texture width -1 and no pixels.
  EXPECT_EQ(device_->pictureWidths[7], 0);
  EXPECT_EQ(device_->textureWidths[7], -1);
  EXPECT_FALSE(device_->backEnd->Sprite(7)->HasPixels());
}

TEST_F(DeviceSpriteTest, StretchedSpriteCoversTheRectangleUpright) {
  const std::string path = WriteBmp("halves.bmp", 2, 2, [](int, int y) {
    return y == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
  });
  ASSERT_EQ(device_->LoadSprite(1, path.c_str(), 0x8000FF), 1);
  FillBack(kBackground);
  device_->DrawSpriteStretched(1, 10, 30, 8, -20);  // corners (10, 30) and (18, 10)
  // The top row is red: not mirrored. The 16.16 stepping (65536 / 20 per row, truncated)
  // still reads source row 0 on destination row 10.
  EXPECT_EQ(Back(10, 10), 0xF800);
  EXPECT_EQ(Back(17, 20), 0xF800);
  // Truncation gives source row 0 eleven destination rows (10 to 20) and row 1 the other nine (21
  // to 29).
  EXPECT_EQ(Back(10, 21), 0x001F);
  EXPECT_EQ(Back(17, 29), 0x001F);
  // 8 columns (10 to 17) by 20 rows.
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 8 * 20);
}

// At angle 0 and zoom 1 the turned square is larger than the sprite, but its extra border is
// key, so the picture lands exactly where DrawSprite puts it.
TEST_F(DeviceSpriteTest, RotoZoomAtAngleZeroZoomOneDrawsLikeDrawSprite) {
  // Numbered serves directly as the pixel function; none of its colours is the key, so all 100
  // pixels are opaque.
  const std::string path = WriteBmp("ten.bmp", 10, 10, Numbered);
  ASSERT_EQ(device_->LoadSprite(2, path.c_str(), 0x8000FF), 1);
  FillBack(kBackground);
  device_->DrawSprite(2, 50, 60);
  // Snapshot of the whole back buffer after the plain draw, row by row, for the pixel-by-pixel
  // comparison below.
  std::vector<uint16_t> plain;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) plain.push_back(Back(x, y));
  FillBack(kBackground);
  device_->DrawSpriteRotoZoom(2, 50, 60, 0, 1);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differing += Back(x, y) != plain[size_t(y * kWidth + x)];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(Back(50, 60), Numbered565(0, 0));
}

TEST_F(DeviceSpriteTest, RotoZoomOfHalfAFullTurnFlipsAboutTheCentre) {
  const std::string path = WriteBmp("ten.bmp", 10, 10, Numbered);
  ASSERT_EQ(device_->LoadSprite(2, path.c_str(), 0x8000FF), 1);
  FillBack(kBackground);
  device_->DrawSpriteRotoZoom(2, 50, 60, 180, 1);
  // The picture's corners swap places around the same centre (within the sine's precision).
  EXPECT_EQ(Back(59, 69), Numbered565(1, 1));
  EXPECT_EQ(Back(51, 61), Numbered565(9, 9));
}

TEST_F(DeviceSpriteTest, RotoZoomWithZoomScalesTheTurnedSquare) {
  LoadWhiteSquare(4, 10);
  FillBack(kBackground);
  device_->DrawSpriteRotoZoom(4, 100, 100, 0, 2);
  // The turned square has side 14 with the sprite in columns 2 to 11. Zoomed, it is
  // stretched from trunc(fx - 2 x 4) = 85 to trunc(fx) + 28 = 121 (fx = 93): 36 pixels, of
  // which columns 91 to 115 show the sprite.
  for (int x : {90, 91, 115, 116}) {
    EXPECT_EQ(Back(x, 100), x >= 91 && x <= 115 ? 0xFFFF : kBackground) << x;
    EXPECT_EQ(Back(100, x), x >= 91 && x <= 115 ? 0xFFFF : kBackground) << x;
  }
  // Columns 91 to 115 and likewise rows 91 to 115: 25 by 25 white pixels.
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 25 * 25);
}

TEST_F(DeviceSpriteTest, GrabSpriteOutsideTheViewportIsTransparentThere) {
  FillBack(kBackground);
  // The viewport spans screen columns 100 to 149 and rows 50 to 99; the fill whitens all of it.
  device_->SetViewport(100, 50, 50, 50);
  device_->FillRect(0, 0, 50, 50, 0xFFFFFF);
  // The 20 x 20 grab at viewport (40, 40) reaches 10 pixels past the viewport's right and bottom
  // edges, yet the picture keeps the full size asked for.
  ASSERT_EQ(device_->GrabSprite(5, 40, 40, 20, 20), 1);
  EXPECT_EQ(device_->pictureWidths[5], 20);
  EXPECT_EQ(device_->textureHeights[5], 20);
  const Surface565& grabbed = *device_->backEnd->Sprite(5);
  EXPECT_EQ(grabbed.key, rgb565::kDefaultKey);
  EXPECT_TRUE(grabbed.hasKey);
  EXPECT_EQ(grabbed.Pixel(9, 9), 0xFFFF);
  // Pixels beyond the viewport are stored as the default key, so drawing skips them.
  EXPECT_EQ(grabbed.Pixel(10, 9), rgb565::kDefaultKey);
  EXPECT_EQ(grabbed.Pixel(9, 10), rgb565::kDefaultKey);

  // A zero width or height makes the viewport the whole screen, as the viewport cases show.
  device_->SetViewport(0, 0, 0, 0);
  FillBack(0);
  device_->DrawSprite(5, 0, 0);
  EXPECT_EQ(Back(9, 9), 0xFFFF);
  EXPECT_EQ(Back(10, 10), 0);
  EXPECT_EQ(CountBackDifferentFrom(0), 100);
}

// A grab wholly outside the viewport keeps the size asked for, with no pixels: the sprite
// draws and touches nothing, and the texture of the picture it held before is gone.
TEST_F(DeviceSpriteTest, GrabSpriteWhollyOutsideTheViewportKeepsItsSizeWithoutPixels) {
  LoadWhiteSquare(5, 16);
  // Give slot 5 a texture first, so the check below can see the grab drop it.
  device_->BindSpriteTexture(5, -1, 0, nullptr);
  ASSERT_NE(device_->firstTextureNames[5], 0u);
  LoadWhiteSquare(6, 16);
  device_->SetViewport(100, 100, 50, 50);
  // Viewport x 60 is past the 50-wide viewport, so no pixel of the 10 x 12 grab lies inside it,
  // yet the call returns 1.
  EXPECT_EQ(device_->GrabSprite(5, 60, -30, 10, 12), 1);
  int width = -1;
  int height = -1;
  device_->GetSpriteSize(5, &width, &height);
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 12);
  EXPECT_EQ(device_->textureWidths[5], 10);
  EXPECT_EQ(device_->textureHeights[5], 12);
  EXPECT_FALSE(device_->backEnd->Sprite(5)->HasPixels());
  EXPECT_EQ(device_->firstTextureNames[5], 0u);

  device_->SetViewport(0, 0, 0, 0);
  FillBack(kBackground);
  device_->DrawSprite(5, 0, 0);
  device_->DrawSpriteStretched(5, 0, 0, 40, 40);
  device_->DrawSpriteRotoZoom(5, 0, 0, 30, 2);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
  // Even at the same position, an empty sprite collides with nothing.
  EXPECT_EQ(device_->SpriteCollision(5, 6, 0, 0, 0, 0), 0);
  const std::string path = PathOf("nothing.bmp");
  // Saving still succeeds, but LoadBMPImage returns 0 for the written file.
  EXPECT_EQ(device_->SaveSprite(5, path.c_str()), 1);
  RGBAImage saved;
  EXPECT_EQ(LoadBMPImage(saved, path.c_str(), -1), 0);  // a picture of no pixels
}

TEST_F(DeviceSpriteTest, CollisionNeedsAnOverlappingPixel) {
  LoadWhiteSquare(1, 16);
  LoadWhiteSquare(2, 16);
  // Both squares are 16 wide, so an offset of 15 shares the single pixel (15, 15) and 16 leaves
  // them only touching.
  EXPECT_EQ(device_->SpriteCollision(1, 2, 0, 0, 15, 15), 1);  // one pixel in common
  EXPECT_EQ(device_->SpriteCollision(1, 2, 0, 0, 16, 0), 0);   // touching edges
  EXPECT_EQ(device_->SpriteCollision(1, 2, 0, 0, 0, 16), 0);
  EXPECT_EQ(device_->SpriteCollision(1, 3, 0, 0, 0, 0), 0);    // sprite 3 is empty
}

TEST_F(DeviceSpriteTest, SavedSpriteReadsBackAsBmp) {
  LoadKeyedSprite();
  const std::string path = PathOf("saved.bmp");
  ASSERT_EQ(device_->SaveSprite(7, path.c_str()), 1);
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, path.c_str(), -1), 1);
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 5);
  // Two corners, a bottom-row pixel and the key pixel; each read back through FromRgb must equal
  // the sprite's stored 565 value.
  for (auto [x, y] : {std::pair{0, 0}, {4, 0}, {3, 4}, {2, 2}}) {
    const uint8_t* p = image.Pixel(x, y);
    EXPECT_EQ(rgb565::FromRgb(p[0], p[1], p[2]), device_->backEnd->Sprite(7)->Pixel(x, y));
  }
  EXPECT_EQ(image.Pixel(2, 2)[0], 248);  // the key is saved as its colour, low bits dropped
}

TEST_F(DeviceSpriteTest, BindSpriteTextureMakesTheTextureOnce) {
  const std::string path = WriteBmp("quad.bmp", 2, 2, [](int x, int y) {
    // Column 0 is red above green; column 1 is blue.
    return x == 0 ? (y == 0 ? Rgb{255, 0, 0} : Rgb{0, 255, 0}) : Rgb{0, 0, 255};
  });
  ASSERT_EQ(device_->LoadSprite(6, path.c_str(), 0x8000FF), 1);
  // The first bind makes the texture, stores its name in both the device's table and the sprite,
  // and records slot 6 with variant 0 as bound.
  device_->BindSpriteTexture(6, -1, 1, nullptr);
  const uint32_t name = device_->firstTextureNames[6];
  ASSERT_NE(name, 0u);
  EXPECT_EQ(device_->backEnd->Sprite(6)->textureName, name);
  EXPECT_EQ(device_->boundSprite, 6);
  EXPECT_EQ(device_->boundVariant, 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(GLuint(bound), name);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

  // The texture is 256 x 256, bottom picture row first.
  GLint side = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &side);
  EXPECT_EQ(side, 256);
  // Three bytes per texel with alignment 1, so texel (x, y) starts at byte (y * 256 + x) * 3.
  std::vector<uint8_t> texels(256 * 256 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_GT(texels[0 * 3 + 1], 200);            // texel (0, 0): picture (0, 1), green
  EXPECT_GT(texels[(255 * 256) * 3 + 0], 200);  // texel (0, 255): picture (0, 0), red
  EXPECT_GT(texels[(255 * 256 + 255) * 3 + 2], 200);  // right column blue

  // Binding again reuses the stored name rather than making a new texture.
  device_->BindSpriteTexture(6, -1, 0, nullptr);
  EXPECT_EQ(device_->firstTextureNames[6], name);
  // Slot -1 turns texturing off but leaves colour material on.
  device_->BindSpriteTexture(-1, -1, 0, nullptr);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  // Deleting the sprite also deletes its GL texture and clears the stored name.
  device_->DeleteSprite(6);
  EXPECT_EQ(device_->firstTextureNames[6], 0u);
  EXPECT_FALSE(glIsTexture(name));
}

}  // namespace
