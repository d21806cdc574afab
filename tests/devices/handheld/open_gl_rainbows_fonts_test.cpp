// Bitmap fonts of the device: the glyph grid of a picture, printing and the built-in font.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "device_fixture.h"
#include "devices/handheld/colour565.h"

namespace {

constexpr uint16_t kBackground = 0x1234;

// Every glyph cell of a font picture is filled with its own colour: glyph i has red i and
// green 255 - i (never black, which the font treats as transparent).
Rgb GlyphColour(int glyph) { return Rgb{uint8_t(glyph), uint8_t(255 - glyph), 40}; }
// The 565 value that a glyph's cell holds once loaded, for comparing with drawn pixels.
uint16_t Glyph565(int glyph) {
  const Rgb rgb = GlyphColour(glyph);
  return rgb565::FromRgb(rgb.red, rgb.green, rgb.blue);
}

class DeviceFontTest : public DeviceTest {
 protected:
  // A font picture of width x height pixels, cut into a 16-column grid of `rows` rows.
  std::string WriteFontPicture(int width, int height, int rows) {
    // Integer division, so the picture is cut into whole cells: 128 / 16 gives 8-pixel columns.
    const int cellWidth = width / 16;
    const int cellHeight = height / rows;
    return WriteBmp("font" + std::to_string(width) + "x" + std::to_string(height) + ".bmp",
                    width, height, [=](int x, int y) {
                      return GlyphColour((y / cellHeight) * 16 + x / cellWidth);
                    });
  }
};

// A font picture's size together with the glyph count and character size it must give.
struct FontLayout {
  int width, height;
  int glyphs, characterWidth, characterHeight;
};

std::ostream& operator<<(std::ostream& out, const FontLayout& layout) {
  return out << layout.width << "x" << layout.height;
}

class FontLayoutTest : public DeviceFontTest, public testing::WithParamInterface<FontLayout> {};

TEST_P(FontLayoutTest, PictureIsCutIntoTheGlyphGrid) {
  const FontLayout& layout = GetParam();
  // Sixteen glyphs to a row, so 128 glyphs take 8 rows and 256 take 16.
  const int rows = layout.glyphs / 16;
  const std::string path = WriteFontPicture(layout.width, layout.height, rows);
  ASSERT_EQ(device_->LoadFont(4, path.c_str()), 1);
  const BitmapFont& font = *device_->backEnd->Font(4);
  EXPECT_EQ(font.glyphCount, layout.glyphs);
  int width = 0;
  int height = 0;
  device_->GetFontSize(4, &width, &height);
  EXPECT_EQ(width, layout.characterWidth);
  EXPECT_EQ(height, layout.characterHeight);
  for (int glyph : {0, 17, layout.glyphs - 1}) {
    const Surface565& cell = font.glyphs[glyph];
    EXPECT_EQ(cell.width, layout.characterWidth);
    EXPECT_EQ(cell.height, layout.characterHeight);
    // Key 0 makes black transparent in every glyph.
    EXPECT_EQ(cell.key, 0);
    EXPECT_EQ(cell.Pixel(0, 0), Glyph565(glyph)) << glyph;
    EXPECT_EQ(cell.Pixel(cell.width - 1, cell.height - 1), Glyph565(glyph)) << glyph;
  }
  // With only 128 glyphs, the slot just after the last one holds no pixels.
  if (layout.glyphs < BitmapFont::kMaxGlyphs) {
    EXPECT_FALSE(font.glyphs[layout.glyphs].HasPixels());
  }
}

// 128 x 64 gives 8 x 8 cells, 256 x 256 with 8 rows gives 16 x 32 cells, and 128 x 256 with 16
// rows gives 8 x 16 cells.
INSTANTIATE_TEST_SUITE_P(Pictures, FontLayoutTest,
                         testing::Values(FontLayout{128, 64, 128, 8, 8},
                                         FontLayout{256, 256, 128, 16, 32},
                                         FontLayout{128, 256, 256, 8, 16}));

TEST_F(DeviceFontTest, CodesBeyondTheGlyphCountWrapAround) {
  ASSERT_EQ(device_->LoadFont(1, WriteFontPicture(128, 64, 8).c_str()), 1);
  FillBack(kBackground);
  // Code 200 wraps to 200 - 128 = 72. Its 8 x 8 cell runs from (10, 20) to (17, 27), which is 64
  // changed pixels.
  device_->PrintText(1, "\xC8", 10, 20);  // code 200 of a 128-glyph font
  EXPECT_EQ(Back(10, 20), Glyph565(72));
  EXPECT_EQ(Back(17, 27), Glyph565(72));
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 64);
}

TEST_F(DeviceFontTest, EachCharacterAdvancesByTheCharacterWidth) {
  ASSERT_EQ(device_->LoadFont(1, WriteFontPicture(128, 256, 16).c_str()), 1);
  FillBack(kBackground);
  // The position is truncated to (10, 20): 10.7 becomes 10, not 11. Each cell is 8 x 16, so 'A'
  // covers x 10..17 and y 20..35, 'B' starts at x 18, and '\n' is drawn as a glyph at x 26.
  device_->PrintText(1, "AB\n", 10.7f, 20.2f);
  EXPECT_EQ(Back(10, 20), Glyph565('A'));
  EXPECT_EQ(Back(17, 35), Glyph565('A'));
  EXPECT_EQ(Back(18, 20), Glyph565('B'));
  EXPECT_EQ(Back(26, 20), Glyph565('\n'));  // no character is special
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 3 * 8 * 16);
}

TEST_F(DeviceFontTest, BlackFontPixelsAreTransparent) {
  // A checkerboard: half of the 64 pixels in an 8 x 8 cell are black, so 32 show.
  const std::string path = WriteBmp("dotted.bmp", 128, 64, [](int x, int y) {
    return (x + y) % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
  });
  ASSERT_EQ(device_->LoadFont(2, path.c_str()), 1);
  FillBack(kBackground);
  device_->PrintText(2, "x", 0, 0);
  EXPECT_EQ(Back(0, 0), kBackground);
  EXPECT_EQ(Back(1, 0), 0xFFFF);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 32);
}

TEST_F(DeviceFontTest, BuiltinFontInSlotZeroPrints) {
  device_->LoadBuiltinFont(0);
  int width = 0;
  int height = 0;
  device_->GetFontSize(0, &width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  FillBack(kBackground);
  device_->PrintText(0, "A", 100, 100);
  int white = 0;
  int outline = 0;
  for (int y = 100; y < 108; ++y) {
    for (int x = 100; x < 108; ++x) {
      white += Back(x, y) == 0xFFFF;
      // The built-in glyph is drawn in white with an outline of colour (8, 8, 8); every changed
      // pixel is one of the two.
      outline += Back(x, y) == rgb565::FromRgb(8, 8, 8);
    }
  }
  EXPECT_GT(white, 8);
  EXPECT_GT(outline, 8);
  EXPECT_EQ(Back(107, 100), kBackground);  // the cell's last column stays transparent
  EXPECT_EQ(CountBackDifferentFrom(kBackground), white + outline);
}

TEST_F(DeviceFontTest, FailedLoadLeavesTheFontEmpty) {
  device_->LoadBuiltinFont(3);
  // The failed load also clears what the slot held, which here is the built-in font.
  EXPECT_EQ(device_->LoadFont(3, PathOf("missing.bmp").c_str()), 0);
  int width = -1;
  int height = -1;
  device_->GetFontSize(3, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  FillBack(kBackground);
  device_->PrintText(3, "ABC", 0, 0);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceFontTest, FontsOutsideTheTableLoadAndPrintNothing) {
  const std::string path = WriteFontPicture(128, 64, 8);
  FillBack(kBackground);
  for (int font : {-1, 32, 1000}) {
    EXPECT_EQ(device_->LoadFont(font, path.c_str()), 0);
    device_->LoadBuiltinFont(font);
    device_->PrintText(font, "ABC", 0, 0);
    int width = -1;
    int height = -1;
    device_->GetFontSize(font, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
  }
  // Slot 31 is inside the table, while 32, -1 and 1000 load nothing, draw nothing and report a
  // size of 0 x 0.
  EXPECT_EQ(device_->LoadFont(31, path.c_str()), 1);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceFontTest, FontPicturesUseTheFontColourKey) {
  const std::string path = WriteBmp("keyed.bmp", 128, 64, [](int x, int) {
    return x % 2 == 0 ? Rgb{0, 255, 0} : Rgb{255, 255, 255};
  });
  // The key is set before loading, and the font then uses it in place of black.
  device_->SetColourKey(0x00FF00);
  ASSERT_EQ(device_->LoadFont(5, path.c_str()), 1);
  FillBack(kBackground);
  device_->PrintText(5, "a", 0, 0);
  EXPECT_EQ(Back(0, 0), kBackground);  // green is the key: transparent
  EXPECT_EQ(Back(1, 0), 0xFFFF);
}

}  // namespace
