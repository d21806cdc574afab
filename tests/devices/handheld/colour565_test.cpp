#include "devices/handheld/colour565.h"

#include <gtest/gtest.h>

#include <random>

#include "devices/handheld/surface_blend.h"

namespace {

// The blend formulas channel by channel in 32-bit arithmetic, as plainly as they can be said:
// the fixed-point routines under test must agree with them for every input.
uint16_t ReferenceAlpha(uint16_t s, uint16_t d, uint32_t a) {
  const uint32_t masks[] = {0xF800, 0x07E0, 0x001F};
  uint32_t out = 0;
  for (uint32_t m : masks) out |= (((s & m) * a >> 8) + ((d & m) * (256 - a) >> 8)) & m;
  return uint16_t(out);
}

uint16_t ReferenceAdditive(uint16_t s, uint16_t d, uint32_t f) {
  const uint32_t masks[] = {0xF800, 0x07E0, 0x001F};
  uint32_t out = 0;
  for (uint32_t m : masks) {
    const uint32_t sum = (d & m) + ((s & m) * f >> 8);
    out |= (sum > m ? m : sum) & m;
  }
  return uint16_t(out);
}

TEST(Colour565, ConvertsColoursToPixelsAndBack) {
  EXPECT_EQ(rgb565::FromColour(0x8000FF), 0xF810);  // the default key
  EXPECT_EQ(rgb565::kDefaultKey, 0xF810);
  EXPECT_EQ(rgb565::FromColour(0xFFFFFF), 0xFFFF);
  EXPECT_EQ(rgb565::ToColour(0xFFFF), 0xF8FCF8);  // white reads back without its low bits
  EXPECT_EQ(rgb565::FromColour(-1), 0xFFFF);
  EXPECT_EQ(rgb565::FromColour(0x0000FF), 0xF800);  // red is the low byte
  EXPECT_EQ(rgb565::FromColour(0x00FF00), 0x07E0);
  EXPECT_EQ(rgb565::FromColour(0xFF0000), 0x001F);
  EXPECT_EQ(rgb565::FromRgb(255, 0, 128), 0xF810);
  EXPECT_EQ(rgb565::FromRgb(7, 3, 7), 0x0000);  // the dropped bits
  for (uint32_t pixel = 0; pixel <= 0xFFFF; ++pixel) {
    ASSERT_EQ(rgb565::FromColour(rgb565::ToColour(uint16_t(pixel))), pixel);
  }
}

TEST(Colour565, AlphaBlendValues) {
  // Factor -128: each channel the average of source and destination, rounded down per term.
  EXPECT_EQ(rgb565::BlendAlpha(0xFFFF, 0x0000, 128), 0x7BEF);
  EXPECT_EQ(rgb565::BlendAlpha(0x0000, 0xFFFF, 128), 0x7BEF);
  EXPECT_EQ(rgb565::BlendAlpha(0xF800, 0x001F, 128), 0x780F);
  EXPECT_EQ(rgb565::BlendAlpha(0x07E0, 0x07E0, 128), 0x07E0);
  EXPECT_EQ(rgb565::BlendAlpha(0xFFFF, 0x0000, 255), 0xF7DE);
  EXPECT_EQ(rgb565::BlendAlpha(0xFFFF, 0x0000, 1), 0x0000);
}

TEST(Colour565, AdditiveBlendValues) {
  EXPECT_EQ(rgb565::BlendAdditive(0xFFFF, 0xFFFF, 255), 0xFFFF);  // white onto white stays
  EXPECT_EQ(rgb565::BlendAdditive(0xFFFF, 0xFFFF, 1), 0xFFFF);
  EXPECT_EQ(rgb565::BlendAdditive(0xFFFF, 0x0000, 128), 0x7BEF);
  // Red saturates without spilling into green.
  EXPECT_EQ(rgb565::BlendAdditive(0xF800, 0xF800, 255), 0xF800);
  EXPECT_EQ(rgb565::BlendAdditive(0x0800, 0x0000, 128), 0x0000);
  EXPECT_EQ(rgb565::BlendAdditive(0x001F, 0x0010, 255), 0x001F);
  EXPECT_EQ(rgb565::BlendAdditive(0x0000, 0x1234, 200), 0x1234);
}

TEST(Colour565, BlendsAgreeWithTheChannelFormulasForEveryFactor) {
  std::mt19937 random(565);
  for (uint32_t factor = 1; factor <= 255; ++factor) {
    for (int sample = 0; sample < 2000; ++sample) {
      const uint16_t s = uint16_t(random());
      const uint16_t d = uint16_t(random());
      ASSERT_EQ(rgb565::BlendAlpha(s, d, factor), ReferenceAlpha(s, d, factor))
          << s << " " << d << " " << factor;
      ASSERT_EQ(rgb565::BlendAdditive(s, d, factor), ReferenceAdditive(s, d, factor))
          << s << " " << d << " " << factor;
    }
  }
}

// The row loops run in vector code: every length and offset must give the per-pixel result,
// with key pixels left alone.
TEST(Colour565, RowLoopsMatchThePixelFormulasAndSkipTheKey) {
  constexpr uint16_t kKey = 0xF810;
  std::mt19937 random(7);
  for (int factor : {-255, -128, -1, 0, 1, 128, 255}) {
    for (int count = 0; count <= 37; ++count) {
      std::vector<uint16_t> source(count), dest(count);
      for (int i = 0; i < count; ++i) {
        source[i] = i % 3 == 0 ? kKey : uint16_t(random());
        dest[i] = uint16_t(random());
      }
      std::vector<uint16_t> blended = dest;
      BlendRowKeyed565(source.data(), blended.data(), count, factor, kKey);
      std::vector<uint16_t> keyed = dest;
      CopyRowKeyed565(source.data(), keyed.data(), count, kKey);
      for (int i = 0; i < count; ++i) {
        const uint16_t s = source[i], d = dest[i];
        uint16_t expected = s;
        if (factor < 0) expected = ReferenceAlpha(s, d, uint32_t(-factor));
        if (factor > 0) expected = ReferenceAdditive(s, d, uint32_t(factor));
        ASSERT_EQ(blended[i], s == kKey ? d : expected) << factor << " " << count << " " << i;
        ASSERT_EQ(keyed[i], s == kKey ? d : s);
      }
    }
  }
}

TEST(Colour565, DrawRowPicksCopyKeyedCopyOrBlend) {
  const uint16_t source[] = {0xF810, 0x1111, 0xFFFF};
  uint16_t plain[] = {0, 0, 0};
  DrawRow565(source, plain, 3, 0, false, 0xF810);
  EXPECT_EQ(plain[0], 0xF810);  // without key pixels the key colour is an ordinary colour
  uint16_t keyed[] = {0, 0, 0};
  DrawRow565(source, keyed, 3, 0, true, 0xF810);
  EXPECT_EQ(keyed[0], 0);
  EXPECT_EQ(keyed[1], 0x1111);
  uint16_t blended[] = {0, 0, 0};
  DrawRow565(source, blended, 3, -128, false, 0xF810);
  EXPECT_EQ(blended[0], 0);  // blending always skips the key
  EXPECT_EQ(blended[2], 0x7BEF);
}

}  // namespace
