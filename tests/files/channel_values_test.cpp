/*
 * Checks the pure value conversions behind channel reads and writes. These are how a double
 * becomes a stored integer under each build's rule, how integers of a given width are packed
 * little-endian, and how each build lays out the bytes of a double. Both BuildTarget values are
 * passed explicitly, so each rule is tested whichever build runs.
 */
#include "files/channel_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One input and the integer each build should store for it.
struct IntegerCase {
  double value;
  uint32_t handheld;
  uint32_t desktop;
};

// Both builds' rules hold in either build, so each is checked here whatever the build.
TEST(ChannelValuesTest, IntegerValuesFollowEachBuildsRule) {
  // The handheld clamps to the range 0 to 4294967295 and gives 0 for NaN. The desktop truncates
  // toward zero into a signed 32-bit value: it gives 0x80000000 for anything out of range and for
  // NaN, and two's-complement bits for small negatives, so -2.9 becomes -2, which is 0xFFFFFFFE.
  const std::vector<IntegerCase> cases = {
      {300, 300, 300},
      {70000.9, 70000, 70000},
      {-0.9, 0, 0},
      {-1, 0, 0xFFFFFFFFu},
      {-2.9, 0, 0xFFFFFFFEu},
      {4294967295.0, 0xFFFFFFFFu, 0x80000000u},
      {4294967296.0, 0xFFFFFFFFu, 0x80000000u},
      {2147483648.0, 0x80000000u, 0x80000000u},
      {-1e20, 0, 0x80000000u},
      {kInfinity, 0xFFFFFFFFu, 0x80000000u},
      {kNaN, 0, 0x80000000u},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(ChannelIntegerValue(c.value, BuildTarget::Handheld), c.handheld) << c.value;
    EXPECT_EQ(ChannelIntegerValue(c.value, BuildTarget::Desktop), c.desktop) << c.value;
  }
}

TEST(ChannelValuesTest, IntegersAreLittleEndianOfTheAskedWidth) {
  // The 0xAA fill shows which bytes a write leaves untouched.
  uint8_t bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  // A width of 2 writes only the two lowest bytes, 0x78 and then 0x56.
  PutLittleEndian(0x12345678u, 2, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x78, 0x56, 0xAA, 0xAA}));
  PutLittleEndian(0x12345678u, 4, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(TakeLittleEndian(bytes, 1), 0x78u);
  // Reading three bytes, 78 56 34, gives 0x345678.
  EXPECT_EQ(TakeLittleEndian(bytes, 3), 0x345678u);
  const uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(TakeLittleEndian(ones, 4), 4294967295u);
}

std::vector<uint8_t> Encoded(double value, BuildTarget target) {
  uint8_t bytes[kChannelDoubleBytes];
  EncodeChannelDouble(value, target, bytes);
  return std::vector<uint8_t>(bytes, bytes + kChannelDoubleBytes);
}

// 1.0 is 0x3FF0000000000000 and -2.5 is 0xC004000000000000; 2^-1074 has only the lowest bit.
TEST(ChannelValuesTest, DoublesKeepTheHighWordFirstOnTheHandheldOnly) {
  // The handheld stores the high 32-bit word first, with each word low byte first; the desktop
  // stores all eight bytes low byte first.
  EXPECT_EQ(Encoded(1.0, BuildTarget::Handheld),
            (std::vector<uint8_t>{0x00, 0x00, 0xF0, 0x3F, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Encoded(1.0, BuildTarget::Desktop),
            (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}));
  EXPECT_EQ(Encoded(-2.5, BuildTarget::Handheld),
            (std::vector<uint8_t>{0x00, 0x00, 0x04, 0xC0, 0x00, 0x00, 0x00, 0x00}));
  const double smallest = std::ldexp(1.0, -1074);
  // The lowest bit lands in byte 4 on the handheld, the first byte of the low word, and in byte 0
  // on the desktop.
  EXPECT_EQ(Encoded(smallest, BuildTarget::Handheld),
            (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Encoded(smallest, BuildTarget::Desktop),
            (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(ChannelValuesTest, DoublesReadBackBitForBitInTheirOwnBuildOnly) {
  const double values[] = {0.0, -0.0, 1.0, -2.5, 123456.789, 1e-310, 1.7976931348623157e308,
                           -kInfinity};
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    for (double value : values) {
      const std::vector<uint8_t> bytes = Encoded(value, target);
      const double back = DecodeChannelDouble(bytes.data(), target);
      // memcmp compares bits, so -0.0 is told apart from 0.0, which == would not do.
      EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
  }
  const std::vector<uint8_t> handheldOne = Encoded(1.0, BuildTarget::Handheld);
  // Handheld bytes decoded by the desktop rule have their words swapped, so they give a different
  // value.
  EXPECT_NE(DecodeChannelDouble(handheldOne.data(), BuildTarget::Desktop), 1.0);
  const std::vector<uint8_t> nan = Encoded(kNaN, BuildTarget::Handheld);
  // NaN never compares equal, even to itself, so isnan checks it instead of ==.
  EXPECT_TRUE(std::isnan(DecodeChannelDouble(nan.data(), BuildTarget::Handheld)));
}

}  // namespace
