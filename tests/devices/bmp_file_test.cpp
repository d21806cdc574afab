/*
 * Checks the BMP reader, loader and writer against files built byte by byte. Reading tests
 * describe a picture with BmpFixture, encode it with EncodeBmp and read it from memory through
 * ReadFromMemory, then compare RGBA pixels. Loading tests write the same bytes into a
 * ScratchDirectory and expect LoadBMPImage to agree with the memory reader. Saving tests turn 565
 * pixels into 24-bit files with SaveBMP565 or WriteBMP24 and compare the exact bytes. Each refused
 * input must leave the image empty, even one filled beforehand.
 */
#include "devices/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "image_test_support.h"
#include "runtime/build_target.h"
#include "support/scratch_directory.h"

namespace {

// Wraps the bytes in a MemoryByteSource, so the reader sees them as it would a stream; the key
// defaults to -1 and is passed on unchanged.
bool ReadFromMemory(RGBAImage& image, const std::vector<uint8_t>& bytes, int32_t key = -1) {
  MemoryByteSource source(bytes.data(), bytes.size());
  return ReadBMPImage(image, source, key);
}

// 3 x 2 pixels, top row red green blue, bottom row white black grey, as BGR(A) bytes.
std::vector<uint8_t> ThreeByTwoPixels(int bytesPerPixel) {
  // Each entry is blue, green, red, so {0, 0, 255} is red and comes out as Rgba{255, 0, 0, 255}.
  const uint8_t bgr[6][3] = {{0, 0, 255},     {0, 255, 0}, {255, 0, 0},
                             {255, 255, 255}, {0, 0, 0},   {128, 128, 128}};
  std::vector<uint8_t> pixels;
  for (const auto& p : bgr) {
    pixels.insert(pixels.end(), p, p + 3);
    if (bytesPerPixel == 4) {
      // Only used for 32-bit rows; ExpectThreeByTwo still wants alpha 255, so this byte must not
      // reach the alpha channel.
      pixels.push_back(0x5A);  // ignored by the reader
    }
  }
  return pixels;
}

void ExpectThreeByTwo(const RGBAImage& image) {
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(image, 2, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(image, 1, 1), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 2, 1), (Rgba{128, 128, 128, 255}));
}

TEST(BmpReadTest, TwentyFourBitRowsArePaddedToFourBytes) {
  BmpFixture bmp(3, 2, 24);
  bmp.rows = BmpRowsFromTopDown(3, 2, 3, ThreeByTwoPixels(3));
  // Bytes 9 to 11 are the padding at the end of the first stored row.
  ASSERT_EQ(bmp.rows.size(), 24u);  // 9 data bytes and 3 padding bytes a row
  bmp.rows[9] = bmp.rows[10] = bmp.rows[11] = 0xEE;  // padding is never read as a pixel
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(bmp)));
  ExpectThreeByTwo(image);
}

TEST(BmpReadTest, ThirtyTwoBitRowsNeedNoPaddingAndTheFourthByteIsIgnored) {
  BmpFixture bmp(3, 2, 32);
  bmp.rows = BmpRowsFromTopDown(3, 2, 4, ThreeByTwoPixels(4));
  // 3 pixels of 4 bytes make 12 bytes, already a multiple of four, so two rows are 24 bytes with
  // no padding.
  ASSERT_EQ(bmp.rows.size(), 24u);
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(bmp)));
  ExpectThreeByTwo(image);
}

TEST(BmpReadTest, EightBitPixelsIndexTheFullPalette) {
  BmpFixture bmp(3, 1, 8);
  for (int i = 0; i < 256; ++i) {
    // Entry i is stored as blue 255 - i, green 0, red i, so index 1 reads as Rgba{1, 0, 254} and
    // index 255 as Rgba{255, 0, 0}.
    bmp.palette.insert(bmp.palette.end(), {static_cast<uint8_t>(255 - i), 0,
                                           static_cast<uint8_t>(i), 0});
  }
  bmp.rows = {0, 1, 255, 0x77};  // three indexes and one byte of padding
  const std::vector<uint8_t> bytes = EncodeBmp(bmp);
  // 14 bytes of file header, 40 of info header and 256 entries of 4 bytes: 14 + 40 + 1024 = 1078.
  ASSERT_EQ(ReadLittleEndian32(bytes, 10), 1078u);
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, bytes));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{1, 0, 254, 255}));
  EXPECT_EQ(PixelAt(image, 2, 0), (Rgba{255, 0, 0, 255}));
}

TEST(BmpReadTest, IndexesBeyondAShortPaletteReadAsOpaqueBlack) {
  BmpFixture bmp(3, 1, 8);
  // Two entries only; entry 1 is blue 40, green 50, red 60, giving Rgba{60, 50, 40}; indexes 2 and
  // 200 lie past the end.
  bmp.palette = {10, 20, 30, 0, 40, 50, 60, 0};
  bmp.rows = {1, 2, 200, 0};
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(bmp)));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{60, 50, 40, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 2, 0), (Rgba{0, 0, 0, 255}));
}

TEST(BmpReadTest, APaletteAreaLongerThan256EntriesIsPassedOver) {
  // A larger info header of another program sits between the headers and the palette area.
  BmpFixture bmp(2, 1, 8);
  // 2000 bytes are 500 entries; byte 4 is the blue byte of entry 1, which pixel 0 indexes, so the
  // reader must use the start of the area and skip the rest.
  bmp.palette.assign(2000, 0);
  bmp.palette[4] = 9;  // entry 1, blue
  bmp.rows = {1, 0, 0, 0};
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(bmp)));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 9, 255}));
}

// The palette follows the info header the file declares, however long, and the pixels start
// at the data offset; 24- and 32-bit colour masks that describe plain pixels are read too.
TEST(BmpReadTest, LongerInfoHeadersAndPlainColourMasksAreRead) {
  // Three little-endian masks: 0x00FF0000 for red, 0x0000FF00 for green and 0x000000FF for blue,
  // the layout 24- and 32-bit pixels have anyway.
  const std::vector<uint8_t> plainMasks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
  BmpFixture v5(2, 1, 8);
  v5.infoHeaderBytes = 124;
  v5.masks = plainMasks;  // the later headers carry masks even without the compression
  v5.palette = {10, 20, 30, 0, 40, 50, 60, 0};
  v5.rows = {1, 0, 0, 0};
  // One 24-bit pixel of blue 1, green 2, red 3 padded to four bytes; it reads as Rgba{3, 2, 1}.
  BmpFixture gap(1, 1, 24, {1, 2, 3, 0});
  gap.palette.assign(10, 0xEE);  // bytes between the headers and the pixel data
  BmpFixture masks40(1, 1, 32, {1, 2, 3, 4});
  // Compression 3 puts the masks right after a 40-byte info header.
  masks40.compression = 3;
  masks40.masks = plainMasks;
  BmpFixture masksV4 = masks40;
  masksV4.infoHeaderBytes = 108;
  const struct {
    const char* what;
    BmpFixture bmp;
    Rgba first;
  } cases[] = {{"V5 header", v5, {60, 50, 40, 255}},
               {"gap before the pixels", gap, {3, 2, 1, 255}},
               {"masks behind a 40-byte header", masks40, {3, 2, 1, 255}},
               {"masks in a V4 header", masksV4, {3, 2, 1, 255}}};
  // Each case must read, and its first pixel must match, for the header length or masks to count
  // as understood.
  for (const auto& c : cases) {
    RGBAImage image;
    ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(c.bmp))) << c.what;
    EXPECT_EQ(PixelAt(image, 0, 0), c.first) << c.what;
  }
}

// Pictures the reader cannot take are refused rather than read as something else.
TEST(BmpReadTest, CompressionsAndHeadersTheReaderDoesNotImplementAreRefused) {
  // Compression 1 is run-length coded 8-bit data: a count of 2 for index 1, then the end marker.
  BmpFixture rle8(2, 1, 8, {0x02, 0x01, 0x00, 0x01});  // RLE8: two pixels of index 1, end
  rle8.palette = {10, 20, 30, 0, 40, 50, 60, 0};
  rle8.compression = 1;
  BmpFixture otherMasks(1, 1, 32, {1, 2, 3, 4});
  otherMasks.compression = 3;
  // These masks put red in the lowest byte, the reverse of the plain layout, so the reader refuses
  // rather than swapping channels.
  otherMasks.masks = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};  // red in the first byte
  BmpFixture core(1, 1, 24, {1, 2, 3, 0});
  core.infoHeaderBytes = 12;  // the old short header has other fields
  BmpFixture offsetInHeaders(1, 1, 24, {1, 2, 3, 0});
  // Offset 0 points into the file header; offset 54 would still lie inside a 124-byte header,
  // which ends at 14 + 124 = 138.
  offsetInHeaders.dataOffset = 0;
  BmpFixture offsetInV5(1, 1, 24, {1, 2, 3, 0});
  offsetInV5.infoHeaderBytes = 124;
  offsetInV5.dataOffset = 54;
  const struct {
    const char* what;
    BmpFixture bmp;
  } cases[] = {{"RLE8", rle8},
               {"RLE4", [] { BmpFixture b(1, 1, 8, {0, 0, 0, 0}); b.compression = 2; return b; }()},
               {"masks of another order", otherMasks},
               {"short info header", core},
               {"data offset inside the headers", offsetInHeaders},
               {"data offset inside a V5 header", offsetInV5}};
  for (const auto& c : cases) {
    RGBAImage image;
    EXPECT_FALSE(ReadFromMemory(image, EncodeBmp(c.bmp))) << c.what;
    // A refused picture keeps width 0 instead of a partly read size.
    EXPECT_EQ(image.width, 0) << c.what;
  }
}

TEST(BmpReadTest, NegativeHeightReadsRowsInTheSameOrder) {
  // With height -2 the same row bytes as in the first test must give the same picture.
  BmpFixture bmp(3, -2, 24);
  bmp.rows = BmpRowsFromTopDown(3, 2, 3, ThreeByTwoPixels(3));
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(bmp)));
  ExpectThreeByTwo(image);
}

TEST(BmpReadTest, PixelsOfTheKeyColourBecomeTransparent) {
  BmpFixture bmp(2, 1, 24);
  // Two 24-bit pixels padded to 8 bytes; the key 0x8000FF is blue 0x80, green 0, red 0xFF in
  // bbggrr form, and the second pixel differs only by red 254.
  bmp.rows = {128, 0, 255, 128, 0, 254, 0, 0};  // the key (blue 128, red 255), then a near miss
  const std::vector<uint8_t> bytes = EncodeBmp(bmp);
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, bytes, 0x8000FF));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{254, 0, 128, 255}));
  // Reading again into the same image with no key turns the first pixel back to opaque red 255.
  ASSERT_TRUE(ReadFromMemory(image, bytes, kNoColourKey));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 128, 255}));
}

TEST(BmpReadTest, BrokenAndUnsupportedFilesGiveAnEmptyImage) {
  // Each row is 2 pixels of 3 bytes padded to 8, so 16 bytes of pixels; each variant below breaks
  // one thing in this picture.
  const BmpFixture good(2, 2, 24, std::vector<uint8_t>(16, 1));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto variant = [&](const char* what, auto change) {
    BmpFixture bmp = good;
    change(bmp);
    cases.push_back({what, EncodeBmp(bmp)});
  };
  variant("16 bits per pixel", [](BmpFixture& b) { b.bitsPerPixel = 16; });
  variant("1 bit per pixel", [](BmpFixture& b) { b.bitsPerPixel = 1; });
  variant("zero width", [](BmpFixture& b) { b.width = 0; });
  variant("negative width", [](BmpFixture& b) { b.width = -2; });
  variant("zero height", [](BmpFixture& b) { b.height = 0; });
  // INT32_MIN has no positive counterpart in 32 bits, so a negative height cannot simply be
  // negated.
  variant("smallest height", [](BmpFixture& b) { b.height = INT32_MIN; });
  variant("width beyond the limit", [](BmpFixture& b) { b.width = kMaxImageSide + 1; });
  variant("too many pixels", [](BmpFixture& b) { b.width = b.height = 8192; });
  variant("row sizes overflowing 32 bits", [](BmpFixture& b) {
    b.bitsPerPixel = 32;
    // 0x40000001 pixels of 4 bytes is 0x100000004 bytes, which wraps to 4 in 32 bits and would
    // look like a tiny row.
    b.width = 0x40000001;
  });
  // 15 of the 16 bytes a full picture needs.
  variant("short pixel data", [](BmpFixture& b) { b.rows.resize(15); });
  variant("palette beyond the end", [](BmpFixture& b) { b.dataOffset = 0xFFFFFFFF; });
  // Pixels would start at 55, leaving only 15 of the 16 pixel bytes after it.
  variant("palette one byte too long", [](BmpFixture& b) { b.dataOffset = 54 + 1; });
  std::vector<uint8_t> wrongMagic = EncodeBmp(good);
  // The second magic byte must be 'M'.
  wrongMagic[1] = 'A';
  cases.push_back({"wrong magic", wrongMagic});
  std::vector<uint8_t> shortHeader = EncodeBmp(good);
  // One byte short of the 54 bytes of both headers.
  shortHeader.resize(53);
  cases.push_back({"short header", shortHeader});
  cases.push_back({"empty", {}});
  for (const Case& c : cases) {
    RGBAImage image;
    // Fills the image first, so a refusal must actively empty it rather than leave old contents.
    FillWithSomething(image);
    EXPECT_FALSE(ReadFromMemory(image, c.bytes)) << c.what;
    ExpectEmpty(image);
  }
}

TEST(BmpReadTest, ReadingReusesALargeEnoughBlock) {
  BmpFixture small(1, 1, 24, {1, 2, 3, 0});
  RGBAImage image;
  // 4 x 4 pixels of 4 bytes give a 64-byte block; reading a 1 x 1 picture keeps it instead of
  // shrinking it.
  ASSERT_TRUE(image.Allocate(4, 4));
  ASSERT_TRUE(ReadFromMemory(image, EncodeBmp(small)));
  EXPECT_EQ(image.capacity, 64u);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{3, 2, 1, 255}));
}

TEST(BmpLoadTest, LoadsAFileAndFailsOnAMissingOne) {
  ScratchDirectory dir;
  BmpFixture bmp(3, 2, 24);
  bmp.rows = BmpRowsFromTopDown(3, 2, 3, ThreeByTwoPixels(3));
  const std::string name = dir.Write("ship.bmp", EncodeBmp(bmp));
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 1);
  ExpectThreeByTwo(image);
  testing::internal::CaptureStdout();
  // The missing file may print a message; it is captured and thrown away, and the image from the
  // earlier load must be emptied.
  EXPECT_EQ(LoadBMPImage(image, dir.File("missing.bmp").c_str(), kNoColourKey), 0);
  testing::internal::GetCapturedStdout();
  ExpectEmpty(image);
}

// Reading from a file passes over and measures the bytes the way reading from memory does.
TEST(BmpLoadTest, AFileReadsLikeTheSameBytesInMemory) {
  // Each case is read from memory and from a file; result, size and first pixel must agree,
  // including the refusals.
  BmpFixture longPalette(2, 1, 8, {1, 0, 0, 0});
  longPalette.palette.assign(2000, 0);
  longPalette.palette[4] = 9;
  BmpFixture shortRows(2, 2, 24, std::vector<uint8_t>(15, 1));
  BmpFixture paletteBeyondTheEnd(1, 1, 24, {1, 2, 3, 0});
  // Far past the end of a file of a few dozen bytes.
  paletteBeyondTheEnd.dataOffset = 100000;
  const struct {
    const char* what;
    BmpFixture bmp;
  } cases[] = {{"long palette area", longPalette},
               {"short pixel data", shortRows},
               {"palette beyond the end", paletteBeyondTheEnd}};
  ScratchDirectory dir;
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = EncodeBmp(c.bmp);
    RGBAImage fromMemory;
    const bool inMemory = ReadFromMemory(fromMemory, bytes);
    RGBAImage fromFile;
    FillWithSomething(fromFile);
    const std::string name = dir.Write("picture.bmp", bytes);
    ASSERT_EQ(LoadBMPImage(fromFile, name.c_str(), kNoColourKey), inMemory ? 1 : 0) << c.what;
    ASSERT_EQ(fromFile.width, fromMemory.width) << c.what;
    ASSERT_EQ(fromFile.height, fromMemory.height) << c.what;
    if (inMemory) {
      EXPECT_EQ(PixelAt(fromFile, 0, 0), PixelAt(fromMemory, 0, 0)) << c.what;
    } else {
      ExpectEmpty(fromFile);
    }
  }
  RGBAImage image;
  // Write returns the file's path; the long palette must still give entry 1's blue 9 when read
  // from disk.
  ASSERT_EQ(LoadBMPImage(image, dir.Write("long.bmp", EncodeBmp(longPalette)).c_str(), -1), 1);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 9, 255}));
}

TEST(BmpLoadTest, ANameInAnotherLetterCaseOpens) {
  ScratchDirectory dir;
  const std::string name =
      dir.Write("gfx/ship.bmp", EncodeBmp(BmpFixture(1, 1, 24, {1, 2, 3, 0})));
  RGBAImage image;
  testing::internal::CaptureStdout();
  // Written as gfx/ship.bmp, asked for as gfx/Ship.BMP; the load must still succeed, and any
  // message is captured and discarded.
  EXPECT_EQ(LoadBMPImage(image, dir.File("gfx/Ship.BMP").c_str(), kNoColourKey), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{3, 2, 1, 255}));
}

TEST(BmpLoadTest, APngIsNoBmp) {
  ScratchDirectory dir;
  // The eight signature bytes of a PNG; the loader must refuse them without printing anything.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const std::string name = dir.Write("ship.png", png);
  RGBAImage image;
  testing::internal::CaptureStdout();
  EXPECT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(BmpSaveTest, AScreenshotHasTheHeaderAndLengthOfA24BitFile) {
  ScratchDirectory dir;
  std::vector<uint16_t> pixels(320 * 240, 0);
  const std::string name = dir.File("shot.bmp");
  ASSERT_EQ(SaveBMP565(name.c_str(), pixels.data(), 320, 240, 320), 1);
  const std::vector<uint8_t> bytes = ReadWholeFile(name);
  // 320 pixels of 3 bytes are 960, already a multiple of four, so 54 + 960 x 240 = 230454.
  ASSERT_EQ(bytes.size(), 230454u);
  EXPECT_EQ(BMP24FileSize(320, 240), 230454);
  const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 54);
  // 0x038436 is 230454, 0x0140 is 320, 0xF0 is 240 and 0x2710 is 10000, all little-endian.
  const std::vector<uint8_t> expected = {
      'B', 'M', 0x36, 0x84, 0x03, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40, 0, 0, 0, 0x40, 1, 0, 0, 0xF0, 0, 0, 0,               // size, width 320, height 240
      1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // planes, bits, compression, size
      0x10, 0x27, 0, 0, 0x10, 0x27, 0, 0,                      // resolution 10000 x 10000
      0, 0, 0, 0, 0, 0, 0, 0};                                 // colours used and important
  EXPECT_EQ(header, expected);
}

TEST(BmpSaveTest, PixelsAreWrittenBottomUpWithPaddingAndLowBitsZero) {
  ScratchDirectory dir;
  // 3 x 2 pixels with a pitch of 4: the fourth pixel of each row is not part of the picture.
  const std::vector<uint16_t> pixels = {0xFFFF, 0xF800, 0x07E0, 0x1234,
                                        0x001F, 0x0000, 0x8410, 0x4321};
  const std::string name = dir.File("sprite.bmp");
  ASSERT_EQ(SaveBMP565(name.c_str(), pixels.data(), 3, 2, 4), 1);
  const std::vector<uint8_t> bytes = ReadWholeFile(name);
  // Rows of 9 bytes padded to 12, two of them after the 54-byte headers.
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  const std::vector<uint8_t> rows(bytes.begin() + 54, bytes.end());
  const std::vector<uint8_t> expected = {
      0xF8, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0,      // bottom row: blue, black, grey
      0xF8, 0xFC, 0xF8, 0, 0, 0xF8, 0, 0xFC, 0, 0, 0, 0};  // top row: white, red, green
  EXPECT_EQ(rows, expected);

  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, name.c_str(), kNoColourKey), 1);
  // Reading the file back puts its last stored row on top, so pixel (0, 0) is the white 0xFFFF as
  // 0xF8, 0xFC, 0xF8.
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0xF8, 0xFC, 0xF8, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{0xF8, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{0, 0, 0xF8, 255}));
}

TEST(BmpSaveTest, AFileThatCannotBeCreatedIsReportedOnTheHandheld) {
  ScratchDirectory dir;
  const std::string name = dir.File("missing-folder/shot.bmp");
  const uint16_t pixel = 0;
  testing::internal::CaptureStdout();
  EXPECT_EQ(SaveBMP565(name.c_str(), &pixel, 1, 1, 1), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  // Only the handheld prints why the file could not be made; the desktop must stay silent.
  if (kBuildTarget == BuildTarget::Handheld) {
    EXPECT_EQ(printed, "can't write to file: " + name + "\ncan't open out file " + name + "\n");
  } else {
    EXPECT_EQ(printed, "");
  }
}

// A small picture fits the stream's buffer, so only closing the file can tell that it was lost.
TEST(BmpSaveTest, APictureThatDoesNotReachTheDiskIsNotSaved) {
  if (kBuildTarget != BuildTarget::Handheld) {
    GTEST_SKIP() << "needs the handheld's full device";
  }
  const uint16_t pixel = 0xFFFF;
  // Writes to /dev/full fail; the save must return 0 even though the 1-pixel file fits in the
  // stream's buffer.
  EXPECT_EQ(SaveBMP565("/dev/full", &pixel, 1, 1, 1), 0);
}

TEST(BmpSaveTest, TheRowWriterServesAnyPixelSource) {
  ScratchDirectory dir;
  const std::string name = dir.File("rows.bmp");
  FileStream* file = FileCreate(name.c_str());
  ASSERT_NE(file, nullptr);
  // The callback fills one row of blue, green, red bytes; the first stored row has blue 1, so row
  // 1 is asked for first and is the bottom one.
  ASSERT_TRUE(WriteBMP24(file, 1, 2, [](int32_t row, uint8_t* bgr) {
    bgr[0] = static_cast<uint8_t>(row);
    bgr[1] = 20;
    bgr[2] = 30;
  }));
  FileClose(file);
  const std::vector<uint8_t> bytes = ReadWholeFile(name);
  ASSERT_EQ(bytes.size(), 54u + 8);
  // Offset 2 holds the file size: 54 + two rows of 3 bytes padded to 4 = 62.
  EXPECT_EQ(ReadLittleEndian32(bytes, 2), 62u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.end()),
            (std::vector<uint8_t>{1, 20, 30, 0, 0, 20, 30, 0}));
}

}  // namespace
