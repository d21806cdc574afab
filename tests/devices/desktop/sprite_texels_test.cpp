#include "devices/desktop/sprite_texels.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Texel = std::array<int, 4>;

Texel TexelAt(const TexelBlock& block, int column, int row) {
  const uint8_t* t = block.At(column, row);
  return {t[0], t[1], t[2], t[3]};
}

void Put(TexelBlock& block, int column, int row, Texel value) {
  uint8_t* t = block.At(column, row);
  for (int i = 0; i < 4; ++i) t[i] = uint8_t(value[i]);
}

TEST(SpriteTexels, TextureSidesArePowersOfTwoOfAtLeastTwo) {
  const struct {
    int64_t side;
    int32_t texture;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {100, 128}, {16385, 32768},
               {int64_t{1} << 40, int32_t{1} << 30}};
  for (const auto& c : cases) EXPECT_EQ(SpriteTextureSide(c.side), c.texture) << c.side;
}

// Each pixel of the picture tells where it came from.
void FillWithPositions(RGBAImage& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.Pixel(x, y);
      p[0] = uint8_t(x);
      p[1] = uint8_t(y);
      p[2] = 7;
      p[3] = 255;
    }
  }
}

TEST(SpriteTexels, APictureLiesUpsideDownInTheLowerLeftCornerOfItsPaddedTexture) {
  RGBAImage picture;
  ASSERT_TRUE(picture.Allocate(100, 60));
  FillWithPositions(picture);
  TexelBlock block;
  ASSERT_TRUE(CopyPictureToTexels(picture, 0, 0, 100, 60, block));
  EXPECT_EQ(block.width, 128);
  EXPECT_EQ(block.height, 64);
  EXPECT_EQ(TexelAt(block, 0, 59), (Texel{0, 0, 7, 255}));    // picture row 0 is texel row 59
  EXPECT_EQ(TexelAt(block, 99, 0), (Texel{99, 59, 7, 255}));  // and its last row texel row 0
  EXPECT_EQ(TexelAt(block, 40, 30), (Texel{40, 29, 7, 255}));
  EXPECT_EQ(TexelAt(block, 100, 10), (Texel{0, 0, 0, 0}));  // padding is transparent black
  EXPECT_EQ(TexelAt(block, 10, 60), (Texel{0, 0, 0, 0}));
  EXPECT_EQ(TexelAt(block, 127, 63), (Texel{0, 0, 0, 0}));
}

TEST(SpriteTexels, ARectangleCopiesOnlyWhatLiesInsideThePicture) {
  RGBAImage picture;
  ASSERT_TRUE(picture.Allocate(5, 5));
  FillWithPositions(picture);
  TexelBlock block;
  // Reaches 3 columns and 1 row past the picture's right and bottom edges.
  ASSERT_TRUE(CopyPictureToTexels(picture, 3, 1, 5, 5, block));
  ASSERT_EQ(block.width, 8);
  EXPECT_EQ(TexelAt(block, 0, 4), (Texel{3, 1, 7, 255}));
  EXPECT_EQ(TexelAt(block, 1, 1), (Texel{4, 4, 7, 255}));
  EXPECT_EQ(TexelAt(block, 2, 4), (Texel{0, 0, 0, 0}));  // column 5 is outside
  EXPECT_EQ(TexelAt(block, 0, 0), (Texel{0, 0, 0, 0}));  // row 5 is outside
  // A start left of and above the picture copies from its column and row 0.
  ASSERT_TRUE(CopyPictureToTexels(picture, -2, -1, 4, 3, block));
  EXPECT_EQ(TexelAt(block, 2, 1), (Texel{0, 0, 7, 255}));
  EXPECT_EQ(TexelAt(block, 3, 0), (Texel{1, 1, 7, 255}));
  EXPECT_EQ(TexelAt(block, 1, 1), (Texel{0, 0, 0, 0}));
  EXPECT_EQ(TexelAt(block, 2, 2), (Texel{0, 0, 0, 0}));
}

TEST(SpriteTexels, TransparentTexelsTakeTheMeanColourOfTheirInnerOpaqueNeighbours) {
  TexelBlock block;
  ASSERT_TRUE(AllocateTexels(block, 8, 8));
  Put(block, 3, 3, {200, 100, 51, 255});
  Put(block, 4, 3, {101, 50, 0, 255});
  Put(block, 0, 6, {90, 90, 90, 255});  // on the border: never a neighbour
  ColourTransparentTexels(block);
  EXPECT_EQ(TexelAt(block, 3, 4), (Texel{150, 75, 25, 0}));  // means truncate
  EXPECT_EQ(TexelAt(block, 2, 2), (Texel{200, 100, 51, 0}));
  EXPECT_EQ(TexelAt(block, 5, 2), (Texel{101, 50, 0, 0}));
  EXPECT_EQ(TexelAt(block, 1, 6), (Texel{0, 0, 0, 0}));  // only the border texel beside it
  EXPECT_EQ(TexelAt(block, 6, 6), (Texel{0, 0, 0, 0}));  // nothing opaque around
  EXPECT_EQ(TexelAt(block, 3, 3), (Texel{200, 100, 51, 255}));  // opaque texels keep theirs
  EXPECT_EQ(TexelAt(block, 0, 6), (Texel{90, 90, 90, 255}));
}

TEST(SpriteTexels, AFlatHeightFieldGivesNormalsStraightOut) {
  TexelBlock block;
  ASSERT_TRUE(AllocateTexels(block, 4, 2));
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) Put(block, column, row, {9, 9, 80, 10 * column});
  }
  BuildNormalMap(block);
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(TexelAt(block, column, 1), (Texel{127, 127, 255, 10 * column})) << column;
  }
}

TEST(SpriteTexels, NormalsLeanAwayFromRisesInTheBlueHeightsAcrossTheEdges) {
  // A ridge of height 255 in column 1 and one in row 1; neighbours wrap around the edges.
  TexelBlock ridgeColumn;
  TexelBlock ridgeRow;
  ASSERT_TRUE(AllocateTexels(ridgeColumn, 4, 4));
  ASSERT_TRUE(AllocateTexels(ridgeRow, 4, 4));
  for (int i = 0; i < 4; ++i) {
    Put(ridgeColumn, 1, i, {0, 0, 255, 255});
    Put(ridgeRow, i, 1, {0, 0, 255, 255});
  }
  BuildNormalMap(ridgeColumn);
  BuildNormalMap(ridgeRow);
  // Slope 4 x 255 each way: the normal is (-+4, 0, 1) / sqrt(17), mapped to 0..255.
  EXPECT_EQ(TexelAt(ridgeColumn, 0, 2), (Texel{3, 127, 158, 0}));
  EXPECT_EQ(TexelAt(ridgeColumn, 2, 2), (Texel{251, 127, 158, 0}));
  EXPECT_EQ(TexelAt(ridgeColumn, 3, 2), (Texel{127, 127, 255, 0}));  // 2 and 0 are level
  EXPECT_EQ(TexelAt(ridgeRow, 1, 0), (Texel{127, 251, 158, 0}));
  EXPECT_EQ(TexelAt(ridgeRow, 1, 2), (Texel{127, 3, 158, 0}));
}

TEST(SpriteTexels, TheMipChainHalvesEachSideDownToOne) {
  TexelBlock block;
  ASSERT_TRUE(AllocateTexels(block, 16, 4));
  std::vector<std::pair<int, int>> levels{{block.width, block.height}};
  while (ShrinkToNextMipLevel(block)) levels.push_back({block.width, block.height});
  const std::vector<std::pair<int, int>> expected{{16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
  EXPECT_EQ(levels, expected);
  EXPECT_FALSE(ShrinkToNextMipLevel(block));
  EXPECT_EQ(block.width, 1);
}

TEST(SpriteTexels, AMipTexelWeighsItsSamplesFourTwoTwoOneWithTheLowerSamplesTwoRowsDown) {
  TexelBlock block;
  ASSERT_TRUE(AllocateTexels(block, 4, 4));
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      Put(block, column, row, {column + 10 * row, 200, 3 * column, 255});
    }
  }
  ASSERT_TRUE(ShrinkToNextMipLevel(block));
  ASSERT_EQ(block.width, 2);
  ASSERT_EQ(block.height, 2);
  // (0,0): samples (0,0), (1,0), (1,2), (3 weights) and (0,2): (4*0 + 2*1 + 2*21 + 20) / 9.
  EXPECT_EQ(TexelAt(block, 0, 0), (Texel{7, 200, 1, 255}));
  // The last column takes (2,0) and (2,2) only: (2*2 + 22) / 3.
  EXPECT_EQ(TexelAt(block, 1, 0), (Texel{8, 200, 6, 255}));
  // The last row takes (0,2) and (1,2) only: (2*20 + 21) / 3.
  EXPECT_EQ(TexelAt(block, 0, 1), (Texel{20, 200, 1, 255}));
  EXPECT_EQ(TexelAt(block, 1, 1), (Texel{22, 200, 6, 255}));
}

}  // namespace
