/*
 * Tests SaveImageFile on a 5 x 3 fixture laid out as GL reads pixels: BGR bytes, bottom row first,
 * rows eight pixels apart, and a stray pixel past the width. Each test saves into a scratch
 * directory and reloads the file without a colour key. It then checks the size, orientation and
 * pixels, and how the key colour is written. In a BMP the key keeps its colour, and a black key
 * turns black pixels into 0x8000FF. In a PNG the key pixels become transparent, while a black key
 * leaves black opaque. The file kind follows a ".png" suffix in any case, and failing saves return
 * 0.
 */
#include "devices/desktop/image_saving.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"
#include "support/scratch_directory.h"

namespace {

using Rgba = std::array<int, 4>;

// In 0xBBGGRR this is red 255, green 0 and blue 128, which is the Rgba {255, 0, 128, 255} the BMP
// tests expect.
constexpr int32_t kKey = 0x8000FF;

// Pixels as GL reads them: blue, green, red, the bottom row first, rows rowLength apart.
struct ReadPixels {
  // rowLength is the number of pixels from one row's start to the next. It is at least width.
  int32_t width, height, rowLength;
  std::vector<uint8_t> bgr;

  ReadPixels(int32_t w, int32_t h, int32_t length)
      : width(w), height(h), rowLength(length), bgr(size_t(length) * h * 3, 0) {}

  void Set(int x, int rowFromBottom, int32_t colour) {
    // For example, Set(6, 1, ...) with rowLength 8 writes at byte (1 * 8 + 6) * 3 = 42.
    uint8_t* p = &bgr[(size_t(rowFromBottom) * rowLength + x) * 3];
    // colour >> 16 is the BB byte, so blue is stored first.
    p[0] = uint8_t(colour >> 16);
    p[1] = uint8_t(colour >> 8);
    p[2] = uint8_t(colour);
  }

  // The view borrows bgr.data(), so the ReadPixels must outlive it. Fixture().View() is safe in a
  // call because the temporary lives until the end of the statement.
  SavedPixels View(bool topDown = false) const {
    SavedPixels view;
    view.bgr = bgr.data();
    view.width = width;
    view.height = height;
    view.rowLength = rowLength;
    view.topDown = topDown;
    return view;
  }
};

Rgba Pixel(const RGBAImage& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

std::string Magic(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The buffer is zero-filled, so a file shorter than four bytes leaves trailing zeros.
  std::string bytes(4, '\0');
  file.read(&bytes[0], 4);
  return bytes;
}

// A 5 x 3 picture in rows of 8 pixels: red at the top left, green at the bottom right, a key
// pixel in the middle; the pixels beyond the width are not the picture's.
ReadPixels Fixture() {
  ReadPixels pixels(5, 3, 8);
  // Row 2 from the bottom is the top row of a three-row picture, so red loads at (0, 0). Likewise,
  // green in bottom row 0 loads at (4, 2).
  pixels.Set(0, 2, 0x0000FF);
  pixels.Set(4, 0, 0x00FF00);
  pixels.Set(2, 1, kKey);
  // Pixel 6 lies past the width of 5, so it must not appear in any saved file.
  pixels.Set(6, 1, 0xFFFFFF);
  return pixels;
}

TEST(SaveImageFile, WritesA24BitBmpWithTheKeyAsItsOwnColour) {
  ScratchDirectory scratch;
  const std::string name = scratch.File("shot.bmp");
  ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(), kKey), 1);
  EXPECT_EQ(std::filesystem::file_size(name), uintmax_t(BMP24FileSize(5, 3)));
  // The 102 bytes are a 54-byte BMP header plus three rows of 16 bytes each: 5 pixels x 3 bytes =
  // 15, padded to 16.
  EXPECT_EQ(std::filesystem::file_size(name), 102u);  // rows of 16 bytes
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 1);
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 3);
  EXPECT_EQ(Pixel(image, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(image, 4, 2), (Rgba{0, 255, 0, 255}));
  // The key pixel is written as its own colour, red 255 and blue 128.
  EXPECT_EQ(Pixel(image, 2, 1), (Rgba{255, 0, 128, 255}));
  EXPECT_EQ(Pixel(image, 1, 1), (Rgba{0, 0, 0, 255}));
}

TEST(SaveImageFile, ABlackKeySavesBlackAsTheDefaultKeyInABmp) {
  ScratchDirectory scratch;
  const std::string name = scratch.File("black.bmp");
  ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(), 0), 1);
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 1);
  EXPECT_EQ(Pixel(image, 1, 1), (Rgba{255, 0, 128, 255}));
  EXPECT_EQ(Pixel(image, 2, 1), (Rgba{255, 0, 128, 255}));  // the old key is plain colour now
  EXPECT_EQ(Pixel(image, 0, 0), (Rgba{255, 0, 0, 255}));
}

TEST(SaveImageFile, TopDownPixelsAreSavedTheRightWayUp) {
  ScratchDirectory scratch;
  const std::string name = scratch.File("top.bmp");
  // With topDown set, the first stored row is the top, so red lands on the bottom row at (0, 2).
  ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(true), kKey), 1);
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 1);
  EXPECT_EQ(Pixel(image, 0, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(image, 4, 0), (Rgba{0, 255, 0, 255}));
}

TEST(SaveImageFile, APngSuffixInAnyCaseWritesAPngWithTheKeyTransparent) {
  ScratchDirectory scratch;
  for (const char* leaf : {"a.png", "shot.PNG", "x.pNg"}) {
    const std::string name = scratch.File(leaf);
    ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(), kKey), 1) << leaf;
    EXPECT_EQ(Magic(name), "\x89PNG") << leaf;
    RGBAImage image;
    ASSERT_EQ(LoadPNGImage(image, name.c_str(), kNoColourKey), 1) << leaf;
    ASSERT_EQ(image.width, 5);
    EXPECT_EQ(Pixel(image, 0, 0), (Rgba{255, 0, 0, 255})) << leaf;
    EXPECT_EQ(Pixel(image, 4, 2), (Rgba{0, 255, 0, 255})) << leaf;
    // Key pixels are stored as blue with alpha 0.
    EXPECT_EQ(Pixel(image, 2, 1), (Rgba{0, 0, 255, 0})) << leaf;  // blue, fully transparent
  }
}

TEST(SaveImageFile, AKeyWithoutRedIsSavedOpaqueInAPng) {
  ScratchDirectory scratch;
  const std::string name = scratch.File("black.png");
  ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(), 0), 1);
  RGBAImage image;
  ASSERT_EQ(LoadPNGImage(image, name.c_str(), kNoColourKey), 1);
  EXPECT_EQ(Pixel(image, 1, 1), (Rgba{0, 0, 0, 255}));
}

TEST(SaveImageFile, OnlyANameLongerThanThePngSuffixIsAPng) {
  ScratchDirectory scratch(true);
  // ".png" has nothing before the suffix, so it is saved as a BMP. Its size field follows "BM"
  // little-endian: 0x66 is 102, then 0.
  ASSERT_EQ(SaveImageFile(".png", Fixture().View(), kKey), 1);
  EXPECT_EQ(Magic(".png"), std::string("BM") + '\x66' + '\0');  // 102 bytes long
  ASSERT_EQ(SaveImageFile("shot.bmp", Fixture().View(), kKey), 1);
  EXPECT_EQ(Magic("shot.bmp").substr(0, 2), "BM");
  // The name does not end in ".png", so it is saved as a BMP.
  ASSERT_EQ(SaveImageFile("shot.pngx", Fixture().View(), kKey), 1);
  EXPECT_EQ(Magic("shot.pngx").substr(0, 2), "BM");
}

// The new picture is written beside the old one and takes its place whole.
TEST(SaveImageFile, ASaveOverAnOldPictureReplacesItAndLeavesNothingElse) {
  for (const char* leaf : {"shot.bmp", "shot.png"}) {
    ScratchDirectory scratch;
    // The 100000-byte file is larger than the new picture. After the save, only the leaf may
    // remain in the directory, and it must load as the 5-pixel-wide picture.
    const std::string name = scratch.Write(leaf, std::string(100000, 'o'));
    ASSERT_EQ(SaveImageFile(name.c_str(), Fixture().View(), kKey), 1) << leaf;
    RGBAImage image;
    const int loaded = IsPngFileName(leaf) ? LoadPNGImage(image, name.c_str(), kNoColourKey)
                                           : LoadBMPImage(image, name.c_str(), kNoColourKey);
    EXPECT_EQ(loaded, 1) << leaf;
    EXPECT_EQ(image.width, 5) << leaf;
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{leaf});
  }
}

TEST(SaveImageFile, FailsCleanlyForNamesItCannotWrite) {
  ScratchDirectory scratch;
  // Each of these names is too long for one file name, or lies in a folder that does not exist.
  const std::string longName = scratch.File(std::string(1024, 'n') + ".bmp");
  EXPECT_EQ(SaveImageFile(longName.c_str(), Fixture().View(), kKey), 0);
  const std::string longPng = scratch.File(std::string(1100, 'n') + ".png");
  EXPECT_EQ(SaveImageFile(longPng.c_str(), Fixture().View(), kKey), 0);
  const std::string noFolder = scratch.File("missing/shot.bmp");
  EXPECT_EQ(SaveImageFile(noFolder.c_str(), Fixture().View(), kKey), 0);
  EXPECT_EQ(SaveImageFile(scratch.File("missing/shot.png").c_str(), Fixture().View(), kKey), 0);
  // The failed saves did not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "missing"));
}

}  // namespace
