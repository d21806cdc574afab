/*
 * Tests Surface565, the 16-bit picture type: building it from RGBA images and picture files with
 * an optional colour key, copying, moving, freeing, turning it and drawing the fixed marker, and
 * what each operation leaves when upper memory, where its pixel blocks live, runs out. Most checks
 * compare pixels against FillImage's position-derived colours or the fixture's numbered pictures.
 */
#include "devices/handheld/surface565.h"

#include <gtest/gtest.h>

#include <vector>

#include "devices/bmp_file.h"
#include "devices/handheld/upper_memory.h"
#include "support/scratch_directory.h"
#include "surface_fixture.h"

namespace {

using Surface = SurfaceTest;

// Red and green from the position, blue 200, the given alpha.
void FillImage(RGBAImage& image, int width, int height, uint8_t alpha) {
  image.Allocate(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* rgba = image.Pixel(x, y);
      // Components wrap past 255 once x or y reaches 16; the images here stay smaller.
      rgba[0] = uint8_t(x * 16 + 7), rgba[1] = uint8_t(y * 16 + 3), rgba[2] = 200, rgba[3] = alpha;
    }
  }
}

TEST_F(Surface, StartsEmptyWithTheDefaultKey) {
  const Surface565 surface;
  EXPECT_EQ(surface.width, 0);
  EXPECT_EQ(surface.height, 0);
  EXPECT_FALSE(surface.HasPixels());
  EXPECT_FALSE(surface.hasKey);
  // 0xF810 is the default key, held even while no key is in use.
  EXPECT_EQ(surface.key, 0xF810);
  EXPECT_EQ(surface.textureName, 0u);
}

TEST_F(Surface, FromImageConvertsEachPixelAndKeepsPicturesInUpperMemory) {
  RGBAImage image;
  FillImage(image, 3, 2, 255);
  Surface565 surface;
  // The image is fully opaque, so no pixel becomes the key and hasKey stays false.
  surface.FromImage(image, 0x8000FF);
  ASSERT_EQ(surface.width, 3);
  ASSERT_EQ(surface.height, 2);
  EXPECT_FALSE(surface.hasKey);
  EXPECT_EQ(surface.key, 0xF810);
  // Six pixels need only 12 bytes, yet the block reports 1024.
  EXPECT_EQ(GetUpperSize(surface.pixels), 1024);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t* rgba = image.Pixel(x, y);
      // Red keeps its top 5 bits, green 6 and blue 5: pixel (1, 0) has red 23, green 3 and blue
      // 200, giving 2 << 11 | 0 << 5 | 25 = 0x1019.
      EXPECT_EQ(surface.Pixel(x, y), (rgba[0] >> 3) << 11 | (rgba[1] >> 2) << 5 | rgba[2] >> 3);
    }
  }
}

TEST_F(Surface, AnImageOfTransparentPixelsGivesAllKey) {
  Surface565 surface;
  RGBAImage image;
  FillImage(image, 5, 4, 0);
  // Colour -1 gives the key 0xFFFF, and every transparent pixel is written as that key.
  surface.FromImage(image, -1);
  EXPECT_EQ(surface.key, 0xFFFF);
  EXPECT_TRUE(surface.hasKey);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(surface.pixels[i], 0xFFFF);
  surface.Blit(0, 0);
  // Every pixel is the key, so nothing is drawn.
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(Surface, FromImageRectangleIsCutAtTheImageEdges) {
  RGBAImage image;
  FillImage(image, 4, 4, 255);
  Surface565 surface;
  // The first two values bound the columns and the last two the rows, both ends included: columns
  // 2 to 10 cut at 3 give width 2, rows 1 to 10 cut at 3 give height 3.
  surface.FromImage(image, 0, ImageRect{2, 10, 1, 10});
  ASSERT_EQ(surface.width, 2);
  ASSERT_EQ(surface.height, 3);
  // Colour 0 gives the key 0x0000.
  EXPECT_EQ(surface.key, 0x0000);
  Surface565 whole;
  whole.FromImage(image, 0);
  EXPECT_EQ(surface.Pixel(0, 0), whole.Pixel(2, 1));
  EXPECT_EQ(surface.Pixel(1, 2), whole.Pixel(3, 3));
  // Positions left of or above the image read its first pixel.
  surface.FromImage(image, 0, ImageRect{-1, 0, -1, 0});
  // Columns -1 and 0 make two columns even though one lies outside the image.
  ASSERT_EQ(surface.width, 2);
  EXPECT_EQ(surface.Pixel(0, 0), whole.Pixel(0, 0));
  EXPECT_EQ(surface.Pixel(1, 0), whole.Pixel(0, 0));
  EXPECT_EQ(surface.Pixel(0, 1), whole.Pixel(0, 0));
  EXPECT_EQ(surface.Pixel(1, 1), whole.Pixel(0, 0));
  // A rectangle without columns is empty.
  surface.FromImage(image, 0, ImageRect{3, 2, 0, 3});
  // Columns 3 down to 2 run backwards, so there are none.
  EXPECT_FALSE(surface.HasPixels());
}

TEST_F(Surface, EmptyImageGivesEmptyPicture) {
  RGBAImage image;
  Surface565 surface = MakeNumbered(2, 2);
  // The earlier 2 × 2 picture is dropped rather than kept.
  surface.FromImage(image, 0x8000FF);
  EXPECT_FALSE(surface.HasPixels());
  EXPECT_EQ(surface.width, 0);
}

TEST_F(Surface, LoadFileReadsAPictureFileWithTheKey) {
  ScratchDirectory scratch;
  const uint16_t written[] = {0xF810, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0xF800};
  const std::string name = scratch.File("sprite.bmp");
  ASSERT_EQ(SaveBMP565(name.c_str(), written, 3, 2, 3), 1);
  Surface565 surface;
  // The file holds 0xF810 as red 0xF8, blue 0x80: that colour is the key here.
  surface.LoadFile(name.c_str(), 0x8000F8);
  ASSERT_EQ(surface.width, 3);
  ASSERT_EQ(surface.height, 2);
  EXPECT_TRUE(surface.hasKey);
  EXPECT_EQ(surface.key, 0xF810);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(surface.pixels[i], written[i]) << i;
  // Column 1, rows 0 to 1, with colour -1: Pixel(0, 1) is written[1 × 3 + 1] = written[4] =
  // 0x0000, and the 0xFFFF in the file does not switch the key on.
  surface.LoadFile(name.c_str(), -1, ImageRect{1, 1, 0, 1});
  ASSERT_EQ(surface.width, 1);
  EXPECT_EQ(surface.Pixel(0, 1), 0x0000);
  EXPECT_FALSE(surface.hasKey);

  // A missing file leaves an empty picture.
  surface.LoadFile(scratch.File("missing.png").c_str(), 0x8000FF);
  EXPECT_FALSE(surface.HasPixels());
  EXPECT_EQ(surface.width, 0);
}

TEST_F(Surface, FreeKeepsTheKeyAndReleasesTheBlock) {
  Surface565 surface = MakeNumbered(40, 40);
  surface.key = 0x1234;
  surface.hasKey = true;
  surface.textureName = 7;
  uint16_t* block = surface.pixels;
  // Free forgets the texture and the key flag but keeps the key colour.
  surface.Free();
  EXPECT_FALSE(surface.HasPixels());
  EXPECT_EQ(surface.width, 0);
  EXPECT_EQ(surface.height, 0);
  EXPECT_EQ(surface.textureName, 0u);
  EXPECT_FALSE(surface.hasKey);
  EXPECT_EQ(surface.key, 0x1234);
  // The block is free again: the next picture of that size gets it.
  const Surface565 next = MakeNumbered(40, 40);
  EXPECT_EQ(next.pixels, block);
}

TEST_F(Surface, CopyFromTakesPixelsAndFlagButNotTheKey) {
  const Surface565 source = MakeSurface(3, 3, [](int x, int) {
    return x == 1 ? rgb565::kDefaultKey : uint16_t(0x0101);
  });
  Surface565 copy;
  copy.key = 0x0000;
  // The copy gets its own block, takes size, pixels and hasKey from the source, and keeps its own
  // key 0x0000.
  copy.CopyFrom(source);
  ASSERT_EQ(copy.width, 3);
  EXPECT_TRUE(copy.hasKey);
  EXPECT_EQ(copy.key, 0x0000);
  EXPECT_NE(copy.pixels, source.pixels);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(copy.pixels[i], source.pixels[i]);
  // Copying from itself leaves the picture as it was.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.width, 3);
  // Copying an empty picture empties the copy.
  copy.CopyFrom(Surface565());
  EXPECT_FALSE(copy.HasPixels());
}

TEST_F(Surface, Rotate90Transposes) {
  Surface565 surface = MakeNumbered(5, 3);
  surface.Rotate90();
  ASSERT_EQ(surface.width, 3);
  ASSERT_EQ(surface.height, 5);
  for (int y = 0; y < 5; ++y) {
    // Source pixel (y, x), holding x × 256 + y, is read back at (x, y): the 5 × 3 picture becomes
    // 3 × 5 with rows and columns swapped.
    for (int x = 0; x < 3; ++x) EXPECT_EQ(surface.Pixel(x, y), uint16_t(x * 256 + y));
  }
}

TEST_F(Surface, MarkerIsBlueWithAWhiteCross) {
  Surface565 marker;
  marker.MakeMarker();
  ASSERT_EQ(marker.width, 14);
  ASSERT_EQ(marker.height, 14);
  EXPECT_FALSE(marker.hasKey);
  EXPECT_EQ(marker.key, 0xFFFF);  // no colour key, as for colour -1
  int white = 0;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      // Rows 4 to 9 of the diagonal x == y and of a two-pixel-wide stroke at x == 14 - y or 15 -
      // y.
      const bool cross = y >= 4 && y <= 9 && (x == y || x == 14 - y || x == 15 - y);
      EXPECT_EQ(marker.Pixel(x, y), cross ? 0xFFFF : 0x001F) << x << "," << y;
      white += cross;
    }
  }
  // 6 diagonal pixels plus 12 of the wider stroke, less the shared one, give 17.
  EXPECT_EQ(white, 17);  // (7, 7) is on both strokes
}

TEST_F(Surface, MovingHandsThePictureOver) {
  Surface565 a = MakeNumbered(4, 4);
  uint16_t* block = a.pixels;
  // Move construction takes the block without copying and leaves the source empty; move assignment
  // hands it back.
  Surface565 b(std::move(a));
  EXPECT_EQ(b.pixels, block);
  EXPECT_FALSE(a.HasPixels());
  a = std::move(b);
  EXPECT_EQ(a.pixels, block);
  EXPECT_EQ(a.width, 4);
}

// With upper memory used up every picture that needs a block reports it and stays empty.
TEST_F(Surface, ExhaustedUpperMemoryLeavesPicturesEmpty) {
  Surface565 source = MakeNumbered(8, 8);
  // rotated starts with pixels, so its failed Rotate90 must empty it too.
  Surface565 copy, grab, screen, turned, image, rotated = MakeNumbered(8, 8);
  std::vector<void*> blocks;
  // The allocator's messages while filling are captured and dropped.
  testing::internal::CaptureStdout();
  // 64 KB blocks until none fit, then single bytes to take what is left, so no further block can
  // be had.
  for (void* block; (block = UpperMalloc(64 * 1024)) != nullptr;) blocks.push_back(block);
  for (void* block; (block = UpperMalloc(1)) != nullptr;) blocks.push_back(block);
  testing::internal::GetCapturedStdout();

  testing::internal::CaptureStdout();
  copy.CopyFrom(source);
  grab.GrabScreen(0, 0, 10, 10, 0);
  screen.CopyScreen();
  source.RotoZoom(30, turned);
  RGBAImage picture;
  FillImage(picture, 2, 2, 255);
  image.FromImage(picture, 0);
  rotated.Rotate90();
  const std::string printed = testing::internal::GetCapturedStdout();
  // Memory is given back before checking, so later tests start with it free.
  for (void* block : blocks) UpperFree(block);

  for (const Surface565* s : {&copy, &grab, &screen, &turned, &image, &rotated}) {
    EXPECT_FALSE(s->HasPixels());
    EXPECT_EQ(s->width, 0);
    EXPECT_EQ(s->height, 0);
  }
  size_t messages = 0;
  // ++at moves past each match so the next search finds the next one.
  for (size_t at = 0; (at = printed.find("Out of memory\n", at)) != std::string::npos; ++at) {
    ++messages;
  }
  // One message for each of the six operations.
  EXPECT_EQ(messages, 6u) << printed;
  // The picture left empty by the failed RotoZoom draws nothing.
  turned.Blit(0, 0);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(Surface, PicturesLargerThanUpperMemoryAreRefusedBeforeAllocating) {
  Surface565 grab;
  testing::internal::CaptureStdout();
  // INT32_MAX × INT32_MAX is refused by its size before any block is sought, with exactly one
  // message and no pixels.
  grab.GrabScreen(0, 0, INT32_MAX, INT32_MAX, 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "Out of memory\n");
  EXPECT_FALSE(grab.HasPixels());
  EXPECT_EQ(grab.width, 0);
}

}  // namespace
