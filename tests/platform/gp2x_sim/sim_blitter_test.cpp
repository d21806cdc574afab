/*
 * Drives the simulated blitter through its mapped register block and checks the effect on
 * simulated physical memory. Each test starts from a reset simulator. Run writes one operation's
 * registers in a fixed order, the last write starting it, and the test then reads pixels straight
 * from memory through PhysicalPointer. The simulator's record counts runs, faults, memory reads
 * and the reads made without a data cache clean before them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/gp2x_sim.h"

namespace {

using gp2x::sim::PhysicalPointer;

constexpr uint32_t kDestination = 0x3381000;  // a frame buffer, 640 bytes a row
constexpr uint32_t kSource = 0x2100000;

class SimBlitterTest : public testing::Test {
 protected:
  void SetUp() override {
    gp2x::sim::Reset();
    handle_ = gp2x::OpenMemoryDevice();
    blitter_ = gp2x::MapRegisters(handle_, 0xE0020000, 256);
    ASSERT_NE(blitter_, nullptr);
  }

  // Pixels are two bytes; the default pitch of 640 bytes is one 320-pixel row.
  uint16_t Pixel(uint32_t physical, int x, int y, int pitch = 640) {
    uint16_t value;
    std::memcpy(&value, PhysicalPointer(physical + y * pitch + x * 2), 2);
    return value;
  }
  void SetPixel(uint32_t physical, int x, int y, uint16_t value, int pitch = 640) {
    std::memcpy(PhysicalPointer(physical + y * pitch + x * 2), &value, 2);
  }

  // The destination pitch is always 640, the one foreground goes to two registers, and width and
  // height share a word with height in the top half. The 1 written at 0x34 comes last because the
  // operation runs on that write.
  void Run(uint32_t destControl, uint32_t dest, uint32_t sourceControl, uint32_t source,
           uint32_t sourcePitch, int width, int height, uint32_t operation,
           uint32_t foreground = 0) {
    gp2x::Write32(blitter_, 0x00, destControl);
    gp2x::Write32(blitter_, 0x04, dest);
    gp2x::Write32(blitter_, 0x08, 640);
    gp2x::Write32(blitter_, 0x0C, sourceControl);
    gp2x::Write32(blitter_, 0x10, source);
    gp2x::Write32(blitter_, 0x14, sourcePitch);
    gp2x::Write32(blitter_, 0x24, foreground);
    gp2x::Write32(blitter_, 0x28, foreground);
    gp2x::Write32(blitter_, 0x2C, uint32_t(width) | uint32_t(height) << 16);
    gp2x::Write32(blitter_, 0x30, operation);
    gp2x::Write32(blitter_, 0x34, 1);
  }

  int handle_ = 0;
  gp2x::RegisterBlock* blitter_ = nullptr;
};

TEST_F(SimBlitterTest, CopyMovesTheRectangleRowByRow) {
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(kSource, x, y, uint16_t(0x100 * y + x + 1), 8);
  // Source pitch 8 is four pixels a row; the destination starts at pixel (4, 2).
  Run(0x20, kDestination + 2 * 640 + 4 * 2, 0x1A0, kSource, 8, 4, 3, 0x7CC);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(kDestination, 4 + x, 2 + y), 0x100 * y + x + 1);
  // The pixels just left of, right of and below the rectangle stay untouched.
  EXPECT_EQ(Pixel(kDestination, 3, 2), 0);
  EXPECT_EQ(Pixel(kDestination, 8, 2), 0);
  EXPECT_EQ(Pixel(kDestination, 4, 5), 0);
}

TEST_F(SimBlitterTest, OddPixelBitsStartOnePixelPastTheAlignedAddress) {
  for (int x = 0; x < 4; ++x) SetPixel(kSource, x, 0, uint16_t(10 + x), 8);
  // Source x 1 and destination x 3: both addresses rounded down to 4, odd bits set.
  Run(0x30, kDestination + 2 * 2, 0x1B0, kSource, 8, 3, 1, 0x7CC);
  // Exactly three pixels change, starting at x 3, carrying source pixels 1 to 3.
  EXPECT_EQ(Pixel(kDestination, 2, 0), 0);
  EXPECT_EQ(Pixel(kDestination, 3, 0), 11);
  EXPECT_EQ(Pixel(kDestination, 4, 0), 12);
  EXPECT_EQ(Pixel(kDestination, 5, 0), 13);
  EXPECT_EQ(Pixel(kDestination, 6, 0), 0);
}

TEST_F(SimBlitterTest, KeyedCopySkipsKeyPixels) {
  const uint16_t key = 0xF810;
  uint16_t row[4] = {1, key, 3, key};
  std::memcpy(PhysicalPointer(kSource), row, sizeof row);
  for (int x = 0; x < 4; ++x) SetPixel(kDestination, x, 0, 0x7777);
  // The operation word carries the key colour in its top half.
  Run(0x20, kDestination, 0x1A0, kSource, 8, 4, 1, (uint32_t(key) << 16) + 0xFCC);
  EXPECT_EQ(Pixel(kDestination, 0, 0), 1);
  EXPECT_EQ(Pixel(kDestination, 1, 0), 0x7777);
  EXPECT_EQ(Pixel(kDestination, 2, 0), 3);
  EXPECT_EQ(Pixel(kDestination, 3, 0), 0x7777);
}

TEST_F(SimBlitterTest, FillAndClearPaintTheForegroundColour) {
  // The destination starts at pixel (1, 1), so the 2 by 2 fill covers (1, 1) to (2, 2).
  Run(0x30, kDestination + 640 + 2, 0, 0, 0, 2, 2, 0x7F0, 0x1234);
  EXPECT_EQ(Pixel(kDestination, 0, 1), 0);
  EXPECT_EQ(Pixel(kDestination, 1, 1), 0x1234);
  EXPECT_EQ(Pixel(kDestination, 2, 2), 0x1234);
  EXPECT_EQ(Pixel(kDestination, 3, 2), 0);
  SetPixel(kDestination, 319, 239, 0xFFFF);
  // A whole 320 by 240 frame cleared to 0; 153600 bytes is that frame's size, so the last check
  // looks just past it.
  Run(0x20, kDestination, 0, 0, 0, 320, 240, 0x3F0, 0);
  EXPECT_EQ(Pixel(kDestination, 1, 1), 0);
  EXPECT_EQ(Pixel(kDestination, 319, 239), 0);
  EXPECT_EQ(Pixel(kDestination + 153600, 0, 0), 0);
}

TEST_F(SimBlitterTest, DummyOperationChangesNothing) {
  SetPixel(kDestination, 0, 0, 0xABCD);
  // Source and destination are the same with pitch 0; memory keeps its value, yet the run is
  // counted.
  Run(0x60, kDestination, 0x100, kDestination, 0, 8, 1, 0x3AA);
  EXPECT_EQ(Pixel(kDestination, 0, 0), 0xABCD);
  EXPECT_EQ(gp2x::sim::GetRecord().blitterRuns, 1);
}

// Blitter memory runs from 0x2000000 to 0x4000000: eight bytes from 0x3FFFFFC cross the end, and
// with a 640-byte pitch the source's second row starts at 0x4000180.
TEST_F(SimBlitterTest, OperationsLeavingMemoryAreRefused) {
  struct Case {
    uint32_t destination, source;
    int width, height;
  } cases[] = {
      {0x3FFFFFC, kSource, 4, 1},            // runs past the end of memory
      {0x1FFFFF0, kSource, 4, 1},            // starts below memory
      {kDestination, 0x3FFFF00, 8, 2},       // source's second row is past the end
      {0xC0000000, kSource, 1, 1},           // a register block is not memory
  };
  int faults = 0;
  for (const Case& c : cases) {
    Run(0x20, c.destination, 0x1A0, c.source, 640, c.width, c.height, 0x7CC);
    // Each refused operation adds one fault.
    EXPECT_EQ(gp2x::sim::GetRecord().blitterFaults, ++faults);
  }
  // The third case's destination was valid, yet nothing was written there: a refused operation
  // writes nothing at all.
  EXPECT_EQ(Pixel(kDestination, 0, 0), 0);
}

TEST_F(SimBlitterTest, RunBitReadsBusyOnceAfterStart) {
  EXPECT_EQ(gp2x::Read32(blitter_, 0x34) & 1, 0u);
  Run(0x60, kDestination, 0x100, kDestination, 0, 8, 1, 0x3AA);
  // The bit reads busy once after the start, then idle.
  EXPECT_EQ(gp2x::Read32(blitter_, 0x34) & 1, 1u);
  EXPECT_EQ(gp2x::Read32(blitter_, 0x34) & 1, 0u);
}

// Operations that take a source read memory; each should follow a clean of the data cache
// made since the read before it. Fills read nothing.
TEST_F(SimBlitterTest, SourceReadsAreCountedAgainstTheCleansBeforeThem) {
  auto copy = [&] { Run(0x20, kDestination, 0x1A0, kSource, 8, 4, 1, 0x7CC); };
  const gp2x::sim::Record& record = gp2x::sim::GetRecord();
  copy();
  EXPECT_EQ(record.memoryReads, 1);
  EXPECT_EQ(record.readsWithoutClean, 1);
  gp2x::CleanDataCache();
  copy();
  EXPECT_EQ(record.memoryReads, 2);
  EXPECT_EQ(record.readsWithoutClean, 1);
  copy();  // the clean was used up by the read before
  EXPECT_EQ(record.readsWithoutClean, 2);
  gp2x::CleanDataCache();
  Run(0x30, kDestination, 0, 0, 0, 2, 2, 0x7F0, 0x1234);
  // Still 3, from the three copies: the fill read nothing.
  EXPECT_EQ(record.memoryReads, 3);
  copy();  // the fill left the clean standing
  EXPECT_EQ(record.readsWithoutClean, 2);
  EXPECT_EQ(record.memoryReads, 4);
}

// Rows of any length come out right, whole groups of pixels and the ones after them.
TEST_F(SimBlitterTest, KeyedCopyOfLongRowsSkipsEveryKeyPixel) {
  const uint16_t key = 0xF810;
  // Widths on and around 8, 16 and 32 pixels; source rows are 128 bytes, 64 pixels, apart.
  for (int width : {1, 7, 8, 9, 16, 31, 32, 45}) {
    for (int x = 0; x < width; ++x) {
      SetPixel(kSource, x, 0, x % 3 == 1 ? key : uint16_t(100 + x), 128);
      SetPixel(kSource, x, 1, x % 5 == 0 ? key : uint16_t(300 + x), 128);
    }
    for (int x = 0; x < 64; ++x) {
      SetPixel(kDestination, x, 0, 0x7777);
      SetPixel(kDestination, x, 1, 0x7777);
    }
    Run(0x20, kDestination, 0x1A0, kSource, 128, width, 2, (uint32_t(key) << 16) + 0xFCC);
    for (int x = 0; x < 64; ++x) {
      // Pixels past the width and those whose source held the key keep 0x7777.
      const uint16_t top = x >= width || x % 3 == 1 ? 0x7777 : uint16_t(100 + x);
      const uint16_t bottom = x >= width || x % 5 == 0 ? 0x7777 : uint16_t(300 + x);
      ASSERT_EQ(Pixel(kDestination, x, 0), top) << "width " << width << " x " << x;
      ASSERT_EQ(Pixel(kDestination, x, 1), bottom) << "width " << width << " x " << x;
    }
  }
}

TEST_F(SimBlitterTest, RegisterBlocksNeedAnOpenMemoryDevice) {
  // 999 is no handle opened here, so both mappings are refused.
  EXPECT_EQ(gp2x::MapRegisters(999, 0xE0020000, 256), nullptr);
  EXPECT_EQ(gp2x::MapPhysical(999, 0x2000000, 1024), nullptr);
  EXPECT_EQ(gp2x::MapPhysical(handle_, 0x3FFFC00, 2048), nullptr);  // leaves memory
  // 1024 bytes from 0x3FFFC00 end exactly at the end of memory and are accepted; 2048 would pass
  // it.
  EXPECT_NE(gp2x::MapPhysical(handle_, 0x3FFFC00, 1024), nullptr);
}

}  // namespace
