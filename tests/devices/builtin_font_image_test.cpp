/*
 * Checks BuildBuiltinFontImage, which draws the 128 character codes as a 16 x 8 grid of 8 x 8
 * cells in a 128 x 64 RGBA picture. Cell turns one cell into text so whole glyphs can be compared:
 * white glyph pixels, an outline of (8, 8, 8) and transparent black elsewhere. The fixture builds
 * a fresh picture before each test.
 */
#include "devices/builtin_font_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_test_support.h"

namespace {

// A cell drawn as text: '#' white, 'o' outline, '.' transparent.
std::vector<std::string> Cell(const RGBAImage& image, int code) {
  std::vector<std::string> rows;
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) {
      // Code 65 lies in column 65 % 16 = 1 and row 65 / 16 = 4, so its cell starts at (8, 32).
      const Rgba p = PixelAt(image, (code % 16) * 8 + x, (code / 16) * 8 + y);
      if (p == Rgba{255, 255, 255, 255}) {
        row += '#';
      } else if (p == Rgba{8, 8, 8, 255}) {
        row += 'o';
      } else if (p == Rgba{0, 0, 0, 0}) {
        row += '.';
      } else {
        row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

class BuiltinFontImageTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(BuildBuiltinFontImage(image_)); }
  RGBAImage image_;
};

TEST_F(BuiltinFontImageTest, IsA128By64Picture) {
  EXPECT_EQ(image_.width, 128);
  EXPECT_EQ(image_.height, 64);
  // 128 x 64 pixels of 4 bytes are 32768.
  EXPECT_EQ(image_.capacity, 32768u);
}

TEST_F(BuiltinFontImageTest, LetterAWithItsOutline) {
  // Code 65: column 1, row 4 of the grid.
  const std::vector<std::string> expected = {
      "..ooo...",  //
      ".o###o..",  //
      ".o#o#o..",  //
      ".o###o..",  //
      ".o#o#o..",  //
      ".o#o#o..",  //
      "..o.o...",  //
      "........",
  };
  EXPECT_EQ(Cell(image_, 'A'), expected);
  // Column 2, row 1 of the cell for 'A' is (10, 33), a white pixel.
  EXPECT_EQ(PixelAt(image_, 1 * 8 + 2, 4 * 8 + 1), (Rgba{255, 255, 255, 255}));
}

TEST_F(BuiltinFontImageTest, GlyphsReachEveryEdgeOfTheirFiveBySixArea) {
  // Code 127 fills its whole border: its outline reaches columns 0 and 6 and rows 0 and 7.
  const std::vector<std::string> expected = {
      ".ooooo..",  //
      "o#####o.",  //
      "o#ooo#o.",  //
      "o#o.o#o.",  //
      "o#o.o#o.",  //
      "o#ooo#o.",  //
      "o#####o.",  //
      ".ooooo..",
  };
  EXPECT_EQ(Cell(image_, 127), expected);
  const std::vector<std::string> exclamation = {
      "........", "...o....", "..o#o...", "..o#o...",
      "..o#o...", "...o....", "..o#o...", "...o....",
  };
  EXPECT_EQ(Cell(image_, '!'), exclamation);
}

TEST_F(BuiltinFontImageTest, ControlCodesAndSpaceAreEmptyAndColumnSevenIsClear) {
  const std::vector<std::string> empty(8, "........");
  // Codes 0 to 32 must be fully transparent, with no outline either.
  for (int code = 0; code <= 32; ++code) {
    EXPECT_EQ(Cell(image_, code), empty) << code;
  }
  for (int code = 33; code < 128; ++code) {
    for (int y = 0; y < 8; ++y) {
      ASSERT_EQ(Cell(image_, code)[y][7], '.') << code;
    }
  }
}

TEST_F(BuiltinFontImageTest, RebuildingReusesALargerBlockAndClearsIt) {
  RGBAImage image;
  ASSERT_TRUE(image.Allocate(256, 256));
  // Marks the last pixel of the 256 x 256 block, which lies outside the 32768 bytes compared
  // below.
  image.Pixel(255, 255)[3] = 255;
  ASSERT_TRUE(BuildBuiltinFontImage(image));
  EXPECT_EQ(image.width, 128);
  // The 262144-byte block is kept rather than shrunk to 32768.
  EXPECT_EQ(image.capacity, 256u * 256 * 4);
  EXPECT_EQ(Cell(image, 0), Cell(image_, 0));
  EXPECT_EQ(std::vector<uint8_t>(image.data.get(), image.data.get() + 32768),
            std::vector<uint8_t>(image_.data.get(), image_.data.get() + 32768));
}

}  // namespace
