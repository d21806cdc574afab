/*
 * Tests the PNG reader, loader and writer with pictures made by EncodePng, either held in memory
 * or written to a scratch directory. Reading goes through PngReader::Open on a byte source and
 * then ReadPNGImage, which turns each accepted colour type into 8-bit RGBA and applies a colour
 * key only where the picture has no alpha of its own. Broken, oversized or unsupported input must
 * fail without printing and leave the image empty. Chunks the picture does not need must never be
 * buffered, and SavePNG's chunks and channel order are checked byte by byte.
 */
#include "devices/png_file.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "image_test_support.h"
#include "runtime/build_target.h"
#include "support/scratch_directory.h"

namespace {

// Reads a PNG held in memory the way LoadPNGImage reads a file.
bool ReadFromMemory(RGBAImage& image, const std::vector<uint8_t>& bytes, int32_t key = -1) {
  PngReader reader;
  PngImageInfo info;
  // A failed open frees the image here, so it ends up as empty as after a failed read.
  if (!reader.Open(std::make_unique<MemoryByteSource>(bytes.data(), bytes.size()), "memory",
                   &info)) {
    image.Free();
    return false;
  }
  return ReadPNGImage(image, reader, info, key);
}

PngFixture Fixture(int width, int height, int bitDepth, int colorType,
                   std::vector<uint16_t> samples) {
  PngFixture png;
  png.width = width;
  png.height = height;
  png.bitDepth = bitDepth;
  png.colorType = colorType;
  png.samples = std::move(samples);
  return png;
}

// Key 0x8000FF is red 255, green 0, blue 128. The pixels (255, 0, 128) become all zero, alpha
// included, while (255, 0, 127), which differs only in blue, stays opaque.
TEST(PngReadTest, RgbGetsOpaqueAlphaAndTheKeyMakesPixelsTransparent) {
  const auto bytes = EncodePng(Fixture(2, 2, 8, PNG_COLOR_TYPE_RGB,
                                       {255, 0, 128, 1, 2, 3,  //
                                        255, 0, 127, 255, 0, 128}));
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, bytes, 0x8000FF));
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{255, 0, 127, 255}));
  EXPECT_EQ(PixelAt(image, 1, 1), (Rgba{0, 0, 0, 0}));
  // Reading into the same image again without a key gives the keyed pixel back with full alpha.
  ASSERT_TRUE(ReadFromMemory(image, bytes, kNoColourKey));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 128, 255}));
}

TEST(PngReadTest, RgbaKeepsItsAlphaEvenInTheKeyColour) {
  const auto bytes =
      EncodePng(Fixture(2, 1, 8, PNG_COLOR_TYPE_RGBA, {255, 0, 128, 200, 9, 8, 7, 0}));
  RGBAImage image;
  // The first pixel matches the key yet keeps its alpha of 200, because a picture with its own
  // alpha ignores the key.
  ASSERT_TRUE(ReadFromMemory(image, bytes, 0x8000FF));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 128, 200}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{9, 8, 7, 0}));
}

TEST(PngReadTest, GreyIgnoresTheKey) {
  const auto bytes = EncodePng(Fixture(2, 1, 8, PNG_COLOR_TYPE_GRAY, {0x80, 0x10}));
  RGBAImage image;
  // Grey 0x80 expands to the key's colour 0x808080 and still stays opaque.
  ASSERT_TRUE(ReadFromMemory(image, bytes, 0x808080));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0x80, 0x80, 0x80, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{0x10, 0x10, 0x10, 255}));
}

TEST(PngReadTest, GreyBelowEightBitsIsScaledToEightBits) {
  // Each value is scaled to 255 / (2^bits - 1) steps. At 2 bits, 1 becomes 85 and 2 becomes 170,
  // and at 4 bits, 8 becomes 136 and 7 becomes 119.
  struct Case {
    int bitDepth;
    std::vector<uint16_t> samples;
    std::vector<int> expected;
  } cases[] = {
      {1, {0, 1, 1, 0, 1}, {0, 255, 255, 0, 255}},
      {2, {0, 1, 2, 3, 1}, {0, 85, 170, 255, 85}},
      {4, {0, 1, 8, 15, 7}, {0, 17, 136, 255, 119}},
  };
  for (const Case& c : cases) {
    RGBAImage image;
    ASSERT_TRUE(ReadFromMemory(image, EncodePng(Fixture(5, 1, c.bitDepth, PNG_COLOR_TYPE_GRAY,
                                                        c.samples))))
        << c.bitDepth;
    for (int x = 0; x < 5; ++x) {
      const int v = c.expected[x];
      EXPECT_EQ(PixelAt(image, x, 0), (Rgba{v, v, v, 255})) << c.bitDepth << " bits, x " << x;
    }
  }
}

TEST(PngReadTest, PalettePicturesBecomeRgbAndTheKeyApplies) {
  for (int bitDepth : {1, 2, 4, 8}) {
    // Index 1 is (255, 0, 128), so pixel 0 is keyed to all zero at every depth, while index 0
    // stays opaque.
    PngFixture png = Fixture(3, 1, bitDepth, PNG_COLOR_TYPE_PALETTE, {1, 0, 1});
    png.palette = {10, 20, 30, 255, 0, 128};
    RGBAImage image;
    ASSERT_TRUE(ReadFromMemory(image, EncodePng(png), 0x8000FF)) << bitDepth;
    EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0, 0, 0, 0})) << bitDepth;
    EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{10, 20, 30, 255})) << bitDepth;
  }
}

TEST(PngReadTest, TransparencyChunksBecomeAlpha) {
  PngFixture palette = Fixture(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1});
  palette.palette = {10, 20, 30, 255, 0, 128};
  // One alpha value covers index 0 only.
  palette.paletteAlpha = {77};  // entry 1 has no alpha of its own: opaque
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, EncodePng(palette), 0x8000FF));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{10, 20, 30, 77}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{255, 0, 128, 255}));  // now RGBA: no key

  PngFixture rgb = Fixture(2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6});
  // The RGB tRNS colour (4, 5, 6) turns that pixel transparent with no key passed, while other
  // pixels get alpha 255.
  rgb.transparentColour = {4, 5, 6};
  ASSERT_TRUE(ReadFromMemory(image, EncodePng(rgb)));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{4, 5, 6, 0}));
}

TEST(PngReadTest, SixteenBitChannelsKeepTheirHighByte) {
  // Channels are cut to their high byte without rounding, so 0x80FF reads as 0x80 and not 0x81.
  const auto bytes = EncodePng(
      Fixture(1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {0x1234, 0xABCD, 0xFF00, 0x80FF}));
  RGBAImage image;
  ASSERT_TRUE(ReadFromMemory(image, bytes));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{0x12, 0xAB, 0xFF, 0x80}));
}

TEST(PngReadTest, InterlacedPicturesReadLikePlainOnes) {
  std::vector<uint16_t> samples;
  // A 9 x 9 picture has pixels in every Adam7 pass. The last pixel starts at sample (8 * 9 + 8) *
  // 3 = 240, which is below 251, so it reads 240 to 242.
  for (int i = 0; i < 9 * 9 * 3; ++i) {
    samples.push_back(static_cast<uint16_t>(i % 251));
  }
  PngFixture plain = Fixture(9, 9, 8, PNG_COLOR_TYPE_RGB, samples);
  PngFixture interlaced = plain;
  interlaced.interlaced = true;
  RGBAImage a;
  RGBAImage b;
  ASSERT_TRUE(ReadFromMemory(a, EncodePng(plain)));
  ASSERT_TRUE(ReadFromMemory(b, EncodePng(interlaced)));
  EXPECT_EQ(std::vector<uint8_t>(a.data.get(), a.data.get() + 9 * 9 * 4),
            std::vector<uint8_t>(b.data.get(), b.data.get() + 9 * 9 * 4));
  EXPECT_EQ(PixelAt(b, 8, 8), (Rgba{240, 241, 242, 255}));  // samples 240 to 242
}

TEST(PngReadTest, GreyWithAlphaIsRejectedSilently) {
  const auto bytes = EncodePng(Fixture(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {10, 20}));
  RGBAImage image;
  // The image holds pixels before the read, so ExpectEmpty shows the rejection freed them.
  FillWithSomething(image);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ReadFromMemory(image, bytes));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ExpectEmpty(image);
}

// IHDR chunk of a picture whose header claims the given size, with a correct CRC, followed by
// a tiny IDAT: the reader must refuse it without allocating for the claimed size.
std::vector<uint8_t> PngClaimingSize(uint32_t width, uint32_t height) {
  // IHDR's data starts at 16, after the 8-byte signature and the chunk's length and type, with
  // width at 16 and height at 20, big-endian.
  std::vector<uint8_t> bytes = EncodePng(Fixture(1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}));
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put32(16, width);
  put32(20, height);
  // The CRC covers the 4 type bytes and 13 data bytes, 17 bytes from 12, and is stored right after
  // them at 29. crc32(0, nullptr, 0) gives zlib's starting value.
  const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), &bytes[12], 17));
  put32(29, crc);
  return bytes;
}

TEST(PngReadTest, BrokenFilesGiveAnEmptyImageWithoutMessages) {
  const std::vector<uint8_t> good =
      EncodePng(Fixture(3, 3, 8, PNG_COLOR_TYPE_RGB, std::vector<uint16_t>(27, 40)));
  // The second claim keeps each side at the limit so that only the pixel count can reject it. The
  // 2000 x 2000 claim is followed by an IDAT holding data for one pixel.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not a PNG", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"wider than the limit", PngClaimingSize(kMaxImageSide + 1, 1)},
      {"more pixels than the limit", PngClaimingSize(kMaxImageSide, kMaxImageSide)},
      {"larger than the data", PngClaimingSize(2000, 2000)},
  };
  std::vector<uint8_t> badCrc = good;
  // Byte 30 lies inside IHDR's stored CRC (29 to 32), so the header fails its check.
  badCrc[30] ^= 1;
  cases.push_back({"IHDR CRC", badCrc});
  // good.size() - 12 is where the empty IEND chunk begins, so this cuts every length from nothing
  // up to just before IEND.
  for (size_t length = 0; length < good.size() - 12; ++length) {  // every cut before IEND
    cases.push_back({"cut at " + std::to_string(length),
                     std::vector<uint8_t>(good.begin(), good.begin() + length)});
  }
  for (const auto& [what, bytes] : cases) {
    RGBAImage image;
    FillWithSomething(image);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadFromMemory(image, bytes)) << what;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << what;
    ExpectEmpty(image);
  }
}

// A memory source that remembers the most bytes the reader asked for at once: libpng reads a
// chunk it keeps into a buffer of the chunk's claimed size.
class RecordingSource final : public ImageByteSource {
 public:
  RecordingSource(const std::vector<uint8_t>& bytes, size_t* largestRead)
      : memory_(bytes.data(), bytes.size()), largestRead_(largestRead) {}
  size_t Read(void* buffer, size_t count) override {
    // Records the largest single request. The source itself still serves the bytes unchanged.
    if (count > *largestRead_) *largestRead_ = count;
    return memory_.Read(buffer, count);
  }
  bool Skip(uint64_t count) override { return memory_.Skip(count); }
  uint64_t Remaining() const override { return memory_.Remaining(); }

 private:
  MemoryByteSource memory_;
  size_t* largestRead_;
};

std::vector<uint8_t> ChunkBytes(const std::string& type, uint32_t claimedLength,
                                const std::vector<uint8_t>& data) {
  std::string chunk;
  // Big-endian length, then type, data and a CRC over the type and data only. The claimed length
  // need not match the data actually appended.
  for (int shift = 24; shift >= 0; shift -= 8) chunk += char(claimedLength >> shift);
  chunk += type;
  chunk.append(data.begin(), data.end());
  const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.data()) + 4,
                          uInt(4 + data.size()));
  for (int shift = 24; shift >= 0; shift -= 8) chunk += char(crc >> shift);
  return std::vector<uint8_t>(chunk.begin(), chunk.end());
}

// Text, profile and other chunks the picture does not need cost nothing: a 44-byte file whose
// text chunk claims 2 GB makes no 2 GB buffer, and a picture with such chunks reads as usual.
TEST(PngReadTest, ChunksThePictureDoesNotNeedAreNeverLoaded) {
  const std::vector<uint8_t> good =
      EncodePng(Fixture(2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}));
  // The 8-byte signature plus IHDR's 25 bytes: length 4, type 4, data 13, CRC 4.
  constexpr size_t kAfterHeader = 8 + 25;
  std::vector<uint8_t> claimsTwoGigabytes(good.begin(), good.begin() + kAfterHeader);
  const std::vector<uint8_t> text = ChunkBytes("tEXt", 0x7FFFFFFF, {'a', 0, 'b'});
  // Only the length, the type and 3 data bytes of the text chunk, 11 bytes, follow the header,
  // making 44 in all, so the claimed 2 GB never arrives.
  claimsTwoGigabytes.insert(claimsTwoGigabytes.end(), text.begin(), text.begin() + 11);
  ASSERT_EQ(claimsTwoGigabytes.size(), 44u);
  std::vector<uint8_t> withChunks(good.begin(), good.begin() + kAfterHeader);
  // Each chunk has 300 bytes and a correct CRC and goes before IDAT. The unknown zzZz starts with
  // a lower-case letter, which PNG marks as ancillary.
  for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "pCAL", "zzZz"}) {
    const std::vector<uint8_t> chunk = ChunkBytes(type, 300, std::vector<uint8_t>(300, 'x'));
    withChunks.insert(withChunks.end(), chunk.begin(), chunk.end());
  }
  withChunks.insert(withChunks.end(), good.begin() + kAfterHeader, good.end());
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool reads;
  } cases[] = {{"44 bytes claiming 2 GB of text", claimsTwoGigabytes, false},
               {"a picture among unused chunks", withChunks, true}};
  for (const auto& c : cases) {
    size_t largestRead = 0;
    PngReader reader;
    PngImageInfo info;
    RGBAImage image;
    bool read = reader.Open(std::make_unique<RecordingSource>(c.bytes, &largestRead), "memory",
                            &info) &&
                ReadPNGImage(image, reader, info, kNoColourKey);
    EXPECT_EQ(read, c.reads) << c.what;
    // For both files no single read may exceed 64 KiB, whatever size a chunk claims.
    EXPECT_LE(largestRead, 65536u) << c.what;
    if (c.reads) {
      EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{4, 5, 6, 255})) << c.what;
    }
  }
}

TEST(PngLoadTest, LoadsAFileAndFailsOnAMissingOne) {
  ScratchDirectory dir;
  const std::string name =
      dir.Write("ship.png", EncodePng(Fixture(1, 1, 8, PNG_COLOR_TYPE_RGB, {5, 6, 7})));
  RGBAImage image;
  ASSERT_EQ(LoadPNGImage(image, name.c_str(), kNoColourKey), 1);
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{5, 6, 7, 255}));
  testing::internal::CaptureStdout();
  // After a successful load, a missing file fails without printing and empties the image.
  EXPECT_EQ(LoadPNGImage(image, dir.File("missing.png").c_str(), kNoColourKey), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ExpectEmpty(image);
}

// The PNG reader opens names as they are: only the desktop's file system finds another case.
TEST(PngLoadTest, ANameInAnotherCaseOpensOnlyOnTheDesktop) {
  ScratchDirectory dir;
  dir.Write("ship.png", EncodePng(Fixture(1, 1, 8, PNG_COLOR_TYPE_RGB, {5, 6, 7})));
  RGBAImage image;
  testing::internal::CaptureStdout();
  const int loaded = LoadPNGImage(image, dir.File("Ship.PNG").c_str(), kNoColourKey);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(loaded, kBuildTarget == BuildTarget::Desktop ? 1 : 0);
}

TEST(PngWrapperTest, OpeningAnotherFileClosesThePreviousOne) {
  ScratchDirectory dir;
  const std::string first =
      dir.Write("a.png", EncodePng(Fixture(1, 1, 8, PNG_COLOR_TYPE_GRAY, {9})));
  const std::string second = dir.Write(
      "b.png", EncodePng(Fixture(3, 2, 8, PNG_COLOR_TYPE_RGB, std::vector<uint16_t>(18, 33))));
  int width = 0, height = 0, rowBytes = 0, channels = 0;
  ASSERT_EQ(PngReadOpen(first.c_str(), &width, &height, &rowBytes, &channels), 1);
  EXPECT_EQ(channels, 1);
  ASSERT_EQ(PngReadOpen(second.c_str(), &width, &height, &rowBytes, &channels), 1);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(rowBytes, 9);
  EXPECT_EQ(channels, 3);
  std::vector<uint8_t> buffer(18);
  uint8_t* rows[2];
  // PngReadRows points each row into the caller's buffer at rowBytes strides, so row 1 starts 9
  // bytes in.
  ASSERT_EQ(PngReadRows(buffer.data(), rows), 1);
  EXPECT_EQ(rows[1], buffer.data() + 9);
  EXPECT_EQ(buffer, std::vector<uint8_t>(18, 33));
  PngReadClose();
  EXPECT_EQ(PngReadRows(buffer.data(), rows), 0);  // nothing is open any more
}

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  // Chunks are walked from after the 8-byte signature, each one taking 12 + length bytes. CRCs go
  // unchecked, and the walk stops when fewer than 12 bytes remain.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                            uint32_t{png[at + 2]} << 8 | png[at + 3];
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

TEST(PngSaveTest, WritesRgbaFromBlueGreenRedAlphaRowsWithBackgroundAndZeroPalette) {
  ScratchDirectory dir;
  const std::string name = dir.File("shot.png");
  const std::vector<uint8_t> bgra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                     13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 255};
  ASSERT_EQ(SavePNG(name.c_str(), bgra.data(), 3, 2), 1);
  const std::vector<uint8_t> bytes = ReadWholeFile(name);

  const std::vector<Chunk> chunks = Chunks(bytes);
  ASSERT_GE(chunks.size(), 5u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  // Width 3, height 2, 8 bits, colour type 6 (RGBA), no interlace.
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
  EXPECT_EQ(chunks[1].type, "PLTE");
  // The palette is 256 entries of zero, 3 bytes each.
  EXPECT_EQ(chunks[1].data, std::vector<uint8_t>(768, 0));
  EXPECT_EQ(chunks[2].type, "bKGD");
  // bKGD gives red, green and blue as 16-bit values of 255 each.
  EXPECT_EQ(chunks[2].data, (std::vector<uint8_t>{0, 255, 0, 255, 0, 255}));
  EXPECT_EQ(chunks.back().type, "IEND");

  RGBAImage image;
  ASSERT_EQ(LoadPNGImage(image, name.c_str(), kNoColourKey), 1);
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  // The input is blue, green, red, alpha, so bytes 1, 2, 3, 4 read back as red 3, green 2, blue 1,
  // alpha 4.
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{3, 2, 1, 4}));
  EXPECT_EQ(PixelAt(image, 2, 0), (Rgba{11, 10, 9, 12}));
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{15, 14, 13, 16}));
  EXPECT_EQ(PixelAt(image, 2, 1), (Rgba{23, 22, 21, 255}));
  EXPECT_EQ(bgra[0], 1);  // the caller's pixels stay in their order
}

TEST(PngSaveTest, FailuresGiveZero) {
  ScratchDirectory dir;
  const uint8_t pixel[4] = {0, 0, 0, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(SavePNG(dir.File("missing-folder/shot.png").c_str(), pixel, 1, 1), 0);
  // A zero height fails just like a file in a missing folder.
  EXPECT_EQ(SavePNG(dir.File("empty.png").c_str(), pixel, 1, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A small picture fits the stream's buffer, so only closing the file can tell that it was lost.
TEST(PngSaveTest, APictureThatDoesNotReachTheDiskIsNotSaved) {
  if (kBuildTarget != BuildTarget::Handheld) {
    GTEST_SKIP() << "needs the handheld's full device";
  }
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_EQ(SavePNG("/dev/full", pixel, 1, 1), 0);
}

TEST(PngSaveTest, NamesEndingInPngInAnyCaseAreSavedAsPng) {
  // A name counts when it ends in a point followed by png in any case. "png" and "shotpng" lack
  // the point, and "shot.png.bmp" ends otherwise.
  EXPECT_TRUE(IsPngFileName("shot.png"));
  EXPECT_TRUE(IsPngFileName("a.PnG"));
  EXPECT_TRUE(IsPngFileName("gfx/x.PNG"));
  EXPECT_TRUE(IsPngFileName(".PNG"));  // the point and the three letters are all it takes
  EXPECT_FALSE(IsPngFileName("png"));
  EXPECT_FALSE(IsPngFileName("shot.bmp"));
  EXPECT_FALSE(IsPngFileName("shotpng"));
  EXPECT_FALSE(IsPngFileName("shot.png.bmp"));
  EXPECT_FALSE(IsPngFileName(""));
}

}  // namespace
