/*
 * Checks the simulated display: writing a frame buffer's address into the display registers
 * presents a frame, and the simulator reports the frame count, the address shown and a copy of the
 * picture. It also covers the vertical blank bit, PNG frame dumps, a window at twice the size,
 * recorded CPU clock writes and a device id read through serial port registers. Each test resets
 * the simulator before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "platform/gp2x_sim/png_reader.h"

namespace {

constexpr uint32_t kPrimary = 0x3101000;
constexpr uint32_t kSecond = 0x3381000;

class SimDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    gp2x::sim::Reset();
    registers_ = gp2x::MapRegisters(gp2x::OpenMemoryDevice(), 0xC0000000, 0x10000);
    ASSERT_NE(registers_, nullptr);
  }
  void TearDown() override { gp2x::sim::Reset(); }

  void Show(uint32_t physical) {
    // Each address is split into 16-bit halves for two register pairs. 0x2910 goes last because a
    // write there presents the frame, as Present in the hooks tests shows.
    gp2x::Write16(registers_, 0x2912, uint16_t(physical));
    gp2x::Write16(registers_, 0x290E, uint16_t(physical));
    gp2x::Write16(registers_, 0x2914, uint16_t(physical >> 16));
    gp2x::Write16(registers_, 0x2910, uint16_t(physical >> 16));
  }

  // A picture whose every pixel differs from its neighbours.
  static uint16_t Pattern(int x, int y) { return uint16_t((x * 0x41 + y * 0x801) ^ (x * y)); }
  static void Paint(uint32_t physical) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        uint16_t value = Pattern(x, y);
        // Rows are 320 pixels of two bytes.
        std::memcpy(gp2x::sim::PhysicalPointer(physical + (y * 320 + x) * 2), &value, 2);
      }
  }

  gp2x::RegisterBlock* registers_ = nullptr;
};

TEST_F(SimDisplayTest, ShowsTheBufferTheAddressRegistersName) {
  Paint(kSecond);
  Show(kPrimary);
  EXPECT_EQ(gp2x::sim::FramesPresented(), 1);
  // The primary buffer was never painted, so it shows 0.
  EXPECT_EQ(gp2x::sim::ShownPicture()[0], 0);
  Show(kSecond);
  EXPECT_EQ(gp2x::sim::FramesPresented(), 2);
  EXPECT_EQ(gp2x::sim::DisplayedAddress(), kSecond);
  const std::vector<uint16_t>& shown = gp2x::sim::ShownPicture();
  ASSERT_EQ(shown.size(), 320u * 240u);
  EXPECT_EQ(shown[0], Pattern(0, 0));
  EXPECT_EQ(shown[239 * 320 + 319], Pattern(319, 239));
  EXPECT_EQ(shown[17 * 320 + 101], Pattern(101, 17));
}

TEST_F(SimDisplayTest, AnAddressOutsideMemoryShowsBlack) {
  Paint(kSecond);
  Show(0x3FF0000);  // the frame would run past the end
  // The whole picture is black, not just the part past the end.
  EXPECT_EQ(gp2x::sim::ShownPicture(), std::vector<uint16_t>(320 * 240, 0));
}

TEST_F(SimDisplayTest, VerticalBlankBitChangesWhileItIsPolled) {
  uint16_t first = gp2x::Read16(registers_, 0x1182) & 0x10;
  uint16_t second = gp2x::Read16(registers_, 0x1182) & 0x10;
  EXPECT_NE(first, second);
  // The bit flips on each read, so a third read matches the first.
  EXPECT_EQ(gp2x::Read16(registers_, 0x1182) & 0x10, first);
}

TEST_F(SimDisplayTest, FrameDumpWritesThePresentedPictureAsPng) {
  char directory[] = "/tmp/gp2x-dump-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  // Only frame 1 is dumped; frames count from 0.
  gp2x::sim::SetFrameDumps({1}, directory);
  Paint(kSecond);
  Show(kPrimary);  // frame 0: not asked for
  Show(kSecond);   // frame 1
  std::string path = gp2x::sim::FrameDumpPath(directory, 1);
  EXPECT_NE(access(gp2x::sim::FrameDumpPath(directory, 0).c_str(), F_OK), 0);
  int width = 0, height = 0;
  std::vector<uint16_t> pixels = ReadRgbPngAs565(path, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  ASSERT_EQ(pixels.size(), 320u * 240u);
  // The PNG read back through the 565 conversion matches the painted values, so the dump keeps
  // each 565 field in the top bits of its channel.
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 3) ASSERT_EQ(pixels[y * 320 + x], Pattern(x, y)) << x << "," << y;
  unlink(path.c_str());
  rmdir(directory);
}

TEST_F(SimDisplayTest, HeadlessWindowUnderTheDummyDriverHoldsThePictureScaledTwice) {
  // The dummy SDL driver lets the window open with no screen.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  gp2x::sim::SetDisplay(gp2x::sim::DisplayMode::Window);
  Paint(kSecond);
  Show(kSecond);
  ASSERT_TRUE(gp2x::sim::WindowOpen());
  std::vector<uint16_t> window = gp2x::sim::WindowPixels();
  ASSERT_EQ(window.size(), 640u * 480u);
  // Each window pixel repeats its source pixel twice in both directions.
  for (int y = 0; y < 480; y += 5)
    for (int x = 0; x < 640; x += 3)
      ASSERT_EQ(window[y * 640 + x], Pattern(x / 2, y / 2)) << x << "," << y;
  gp2x::sim::SetDisplay(gp2x::sim::DisplayMode::None);
  EXPECT_FALSE(gp2x::sim::WindowOpen());
}

TEST_F(SimDisplayTest, CpuClockAndClockEnablesAreRecorded) {
  EXPECT_EQ(gp2x::Read16(registers_, 0x910), 0x4904);
  gp2x::Write16(registers_, 0x910, 0x5904);
  gp2x::Write16(registers_, 0x910, 0x4904);
  // Writes are recorded in order, including one that restores the starting value.
  EXPECT_EQ(gp2x::sim::GetRecord().cpuPllWrites, (std::vector<uint16_t>{0x5904, 0x4904}));
}

TEST_F(SimDisplayTest, DeviceIdComesOutOfTheSerialPortByteByByte) {
  gp2x::sim::SetDeviceId("ABCDEFGHIJKLMNOPQRSTUVWX");
  auto write = [&](uint32_t offset, uint16_t value) { gp2x::Write16(registers_, offset, value); };
  write(0xD00, 0xEF);
  write(0xD04, 0xA0);
  write(0xD02, 0x10);
  write(0xD06, 0xA0);
  write(0xD02, 0xF0);
  // The command steps must leave bit 0x10 of 0xD00 set before the id can be read.
  EXPECT_NE(gp2x::Read16(registers_, 0xD00) & 0x10, 0);
  write(0xD06, 0xA0);
  write(0xD02, 0xB0);
  write(0xD00, 0xEF);  // the address step
  std::string id;
  for (int i = 0; i < 24; ++i) {
    // Each id byte is read from 0xD06 after another write to 0xD00.
    write(0xD00, 0xEF);
    id += char(gp2x::Read16(registers_, 0xD06) & 0xFF);
  }
  EXPECT_EQ(id, "ABCDEFGHIJKLMNOPQRSTUVWX");
}

}  // namespace
