// Sprite textures as the GL holds them, read back from a context of the test's own.
#include "devices/desktop/sprite_texture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "devices/desktop/read_back.h"
#include "gl_window.h"

namespace {

using Texel = std::array<int, 4>;

// Owns the GL window whose context the texture calls use. first_ and second_ receive names from
// CreateSpriteTexture, and TearDown deletes whichever of them is non-zero.
class SpriteTextureTest : public testing::Test {
 protected:
  // Without a ready context every GL call in the test would fail, so the test stops here.
  void SetUp() override { ASSERT_TRUE(window_.Ready()); }
  void TearDown() override {
    for (GLuint name : {first_, second_}) {
      if (name != 0) glDeleteTextures(1, &name);
    }
  }

  // Binds the texture as a side effect. For a level the texture does not have, GL reports width
  // and height 0, which the level-8 check relies on.
  static std::array<int, 2> LevelSize(GLuint texture, int level) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    return {width, height};
  }

  static GLint Parameter(GLuint texture, GLenum name) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
  }

  // The buffer is sized from level 0's reported size at 4 bytes per texel; ReadBoundTexture reads
  // whatever texture is bound, so the bind has to come first.
  static std::vector<uint8_t> Level0(GLuint texture) {
    const std::array<int, 2> size = LevelSize(texture, 0);
    std::vector<uint8_t> texels(size_t(size[0]) * size[1] * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    ReadBoundTexture(GL_RGBA, texels.data());
    return texels;
  }

  // Row 0 is the first row GL returns, so a texel starts at byte (row * width + column) * 4;
  // column 99 of row 0 in a 128-wide texture starts at byte 396.
  static Texel At(const std::vector<uint8_t>& texels, int textureWidth, int column, int row) {
    const uint8_t* t = &texels[(size_t(row) * textureWidth + column) * 4];
    return {t[0], t[1], t[2], t[3]};
  }

  GLWindow window_;
  uint32_t first_ = 0;
  uint32_t second_ = 0;
};

// A picture of one colour with a transparent pixel at its top left corner.
void MakePicture(RGBAImage& picture, int width, int height) {
  // A failed ASSERT here returns only from this helper, not from the test that called it.
  ASSERT_TRUE(picture.Allocate(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.Pixel(x, y);
      p[0] = 40;
      p[1] = 80;
      p[2] = 120;
      // Only pixel (0, 0) is transparent; the texture tests expect it to take its opaque
      // neighbours' colour.
      p[3] = x == 0 && y == 0 ? 0 : 255;
    }
  }
}

// A 100 x 60 picture pads to 128 x 64, and the picture lies upside down, so picture row 59 becomes
// texel row 0 and row 0 becomes texel row 59.
TEST_F(SpriteTextureTest, APictureBecomesAPaddedTextureWithAMipmappedSecond) {
  RGBAImage picture;
  MakePicture(picture, 100, 60);
  // This marked pixel should turn up at texel (99, 0).
  picture.Pixel(99, 59)[0] = 9;  // the bottom right corner
  SpriteTextureRequest request;
  request.secondName = &second_;
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, request), 1);
  ASSERT_NE(first_, 0u);
  ASSERT_NE(second_, 0u);
  EXPECT_EQ(LevelSize(first_, 0), (std::array<int, 2>{128, 64}));
  EXPECT_EQ(Parameter(first_, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(Parameter(first_, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(Parameter(first_, GL_TEXTURE_WRAP_S), GL_REPEAT);
  const std::vector<uint8_t> texels = Level0(first_);
  EXPECT_EQ(At(texels, 128, 99, 0), (Texel{9, 80, 120, 255}));
  EXPECT_EQ(At(texels, 128, 5, 59), (Texel{40, 80, 120, 255}));
  // The transparent corner and the padding beside the picture take the picture's colour.
  EXPECT_EQ(At(texels, 128, 0, 59), (Texel{40, 80, 120, 0}));
  // Column 100 is the first padding column and takes column 99's colour with alpha 0; column 110
  // has no opaque texel near it and stays transparent black.
  EXPECT_EQ(At(texels, 128, 100, 30), (Texel{40, 80, 120, 0}));
  EXPECT_EQ(At(texels, 128, 110, 30), (Texel{0, 0, 0, 0}));

  // Only the second texture has mipmaps; the first uses GL_LINEAR minification.
  EXPECT_EQ(Parameter(second_, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  // 128 x 64 takes seven halvings of the longer side to reach 1 x 1, so there are eight levels, 0
  // to 7.
  const std::array<int, 2> levels[] = {{128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4},
                                       {4, 2},    {2, 1},   {1, 1}};
  for (int level = 0; level < 8; ++level) {
    EXPECT_EQ(LevelSize(second_, level), levels[level]) << level;
  }
  EXPECT_EQ(LevelSize(second_, 8)[0], 0);  // no level beyond 1 x 1
}

// The 4-high side reaches 1 after two halvings and stays at 1 while the width goes on through 4, 2
// and 1.
TEST_F(SpriteTextureTest, ALongThinPictureHasFiveLevels) {
  RGBAImage picture;
  MakePicture(picture, 16, 4);
  SpriteTextureRequest request;
  request.secondName = &second_;
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, request), 1);
  const std::array<int, 2> levels[] = {{16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(LevelSize(second_, level), levels[level]) << level;
  }
}

// The smallest padded side is 2, so a 1 x 1 picture becomes a 2 x 2 texture. With nearest
// filtering the padding texel (1, 1) stays transparent black, and with no secondName set second_
// stays 0.
TEST_F(SpriteTextureTest, NearestFilteringKeepsTransparentTexelsBlackAndMakesNoSecond) {
  RGBAImage picture;
  MakePicture(picture, 1, 1);
  // Makes the only pixel opaque, since MakePicture leaves (0, 0) transparent.
  picture.Pixel(0, 0)[3] = 255;
  SpriteTextureRequest request;
  request.nearest = true;
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, request), 1);
  EXPECT_EQ(LevelSize(first_, 0), (std::array<int, 2>{2, 2}));
  EXPECT_EQ(Parameter(first_, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  const std::vector<uint8_t> texels = Level0(first_);
  EXPECT_EQ(At(texels, 2, 0, 0), (Texel{40, 80, 120, 255}));
  EXPECT_EQ(At(texels, 2, 1, 1), (Texel{0, 0, 0, 0}));
  EXPECT_EQ(second_, 0u);
}

// Blue is the height: 120 everywhere gives the level normal (0, 0, 1), stored as 127, 127, 255,
// and texel (1, 1) keeps the picture's alpha of 255.
TEST_F(SpriteTextureTest, TheNormalMapFlagMakesBothTexturesNormalMaps) {
  RGBAImage picture;
  MakePicture(picture, 4, 4);
  SpriteTextureRequest request;
  request.secondName = &second_;
  request.normalMap = true;
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, request), 1);
  // One blue height everywhere (the transparent corner takes its neighbours' colour) is level.
  EXPECT_EQ(At(Level0(first_), 4, 1, 1), (Texel{127, 127, 255, 255}));
  EXPECT_EQ(At(Level0(second_), 4, 2, 2), (Texel{127, 127, 255, 255}));
}

// Passing the same name pointer again replaces its texture, and the old name no longer names a
// texture.
TEST_F(SpriteTextureTest, ReplacingTheFirstTextureDeletesTheOldOne) {
  RGBAImage picture;
  MakePicture(picture, 8, 8);
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, SpriteTextureRequest{}), 1);
  const GLuint old = first_;
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, SpriteTextureRequest{}), 1);
  EXPECT_EQ(glIsTexture(old), GL_FALSE);
  EXPECT_EQ(glIsTexture(first_), GL_TRUE);
}

// Starting at x 8 in an 8-wide picture leaves no columns, and a negative width is rejected too;
// both calls return 0 and leave first_ at 0.
TEST_F(SpriteTextureTest, AnEmptyRectangleChangesNothing) {
  RGBAImage picture;
  MakePicture(picture, 8, 8);
  SpriteTextureRequest beyond;
  beyond.x = 8;  // the width reaches to the edge: nothing is left
  EXPECT_EQ(CreateSpriteTexture(picture, &first_, beyond), 0);
  SpriteTextureRequest negative;
  negative.width = -3;
  EXPECT_EQ(CreateSpriteTexture(picture, &first_, negative), 0);
  EXPECT_EQ(first_, 0u);
}

// Columns 6 to 8 pad to a width of 4, and rows 2 to 9 are 8, already a power of two; pixel (6, 2),
// the rectangle's top left corner, lands on the top texel row 7.
TEST_F(SpriteTextureTest, ARectangleOfThePictureBecomesTheTexture) {
  RGBAImage picture;
  MakePicture(picture, 10, 10);
  picture.Pixel(6, 2)[0] = 1;
  SpriteTextureRequest request;
  request.x = 6;
  request.y = 2;
  request.width = 3;
  request.height = 0;  // to the bottom edge: 8 rows
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, request), 1);
  EXPECT_EQ(LevelSize(first_, 0), (std::array<int, 2>{4, 8}));
  EXPECT_EQ(At(Level0(first_), 4, 0, 7), (Texel{1, 80, 120, 255}));
}

// The texture width is capped at maxSide, and the 1-row picture pads to a height of 2.
TEST_F(SpriteTextureTest, APictureWiderThanTheLargestSideKeepsItsLeftPart) {
  // Wider than any picture the image readers accept, so made by hand: one row, the last
  // column that fits marked, the columns beyond it in another colour.
  const int32_t maxSide = MaxTextureSide();
  ASSERT_GT(maxSide, 0);
  RGBAImage picture;
  picture.width = maxSide + 5;
  picture.height = 1;
  // Filled in by hand instead of with Allocate; make_unique<uint8_t[]> value-initialises the
  // bytes, so green and blue read 0 in the checks.
  picture.capacity = size_t(picture.width) * 4;
  picture.data = std::make_unique<uint8_t[]>(picture.capacity);
  for (int x = 0; x < picture.width; ++x) {
    uint8_t* p = picture.Pixel(x, 0);
    // The last column that fits is marked 20 and the columns past it 30; reading 20 at texel
    // maxSide - 1 shows the extra columns were cut off, not squeezed in.
    p[0] = x < maxSide - 1 ? 10 : x == maxSide - 1 ? 20 : 30;
    p[3] = 255;
  }
  ASSERT_EQ(CreateSpriteTexture(picture, &first_, SpriteTextureRequest{}), 1);
  EXPECT_EQ(LevelSize(first_, 0), (std::array<int, 2>{maxSide, 2}));
  const std::vector<uint8_t> texels = Level0(first_);
  EXPECT_EQ(At(texels, maxSide, 0, 0), (Texel{10, 0, 0, 255}));
  EXPECT_EQ(At(texels, maxSide, maxSide - 1, 0), (Texel{20, 0, 0, 255}));
  // The padding row above the picture stays transparent.
  EXPECT_EQ(At(texels, maxSide, maxSide - 1, 1)[3], 0);
}

}  // namespace
