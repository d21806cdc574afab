/*
 * Implements DeviceTest. SetUp cleans the video driver, resets the simulated handheld with a
 * virtual clock, makes a per-test directory and opens the device. TearDown undoes these steps in
 * reverse. The pixel readers first wait for pending back-buffer writes, and WriteBmp produces the
 * 24-bit picture files that the tests load.
 */
#include "device_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "devices/bmp_file.h"
#include "devices/handheld/video_driver.h"
#include "files/file_stream.h"
#include "platform/gp2x_sim/gp2x_sim.h"

// For example, Rgb{255, 0, 128} packs to 0x8000FF, with red in the low byte.
int32_t ColourOf(Rgb rgb) { return int32_t(rgb.blue) << 16 | int32_t(rgb.green) << 8 | rgb.red; }

void DeviceTest::SetUp() {
  gVideo.Cleanup();
  gp2x::sim::Reset();
  gp2x::sim::UseVirtualClock(kClockStart, 60.0);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  // Test names can contain '/', which would otherwise create nested directories.
  for (char& c : name) c = c == '/' ? '_' : c;
  // The process id keeps concurrent runs of the same test out of each other's directories.
  directory_ = testing::TempDir() + "device_" + name + "_" + std::to_string(getpid());
  std::filesystem::create_directories(directory_);
  OpenDevice(60);
}

void DeviceTest::OpenDevice(int framesPerSecond) {
  // The old device is destroyed before the new one is made, so a test can call this again with
  // another frame rate.
  device_.reset();
  testing::internal::CaptureStdout();  // the driver's progress lines
  device_ = std::make_unique<OpenGLRainbows>();
  device_->OpenScreen(nullptr, kWidth, kHeight, 0, framesPerSecond, 0, 0);
  openOutput_ = testing::internal::GetCapturedStdout();
}

void DeviceTest::TearDown() {
  device_.reset();
  // Whatever Cleanup prints is captured and thrown away.
  testing::internal::CaptureStdout();
  gVideo.Cleanup();
  testing::internal::GetCapturedStdout();
  gp2x::sim::Reset();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing during teardown.
  std::filesystem::remove_all(directory_, ignored);
}

uint16_t DeviceTest::Back(int x, int y) {
  gVideo.FinishBackBufferWrites();
  return gVideo.backBuffer[y * kWidth + x];
}

uint16_t DeviceTest::Front(int x, int y) {
  gVideo.FinishBackBufferWrites();
  return gVideo.frontBuffer[y * kWidth + x];
}

void DeviceTest::FillBack(uint16_t pixel) {
  gVideo.FinishBackBufferWrites();
  // Pending writes are finished first, so none of them can land after the fill.
  for (int i = 0; i < kWidth * kHeight; ++i) gVideo.backBuffer[i] = pixel;
}

int DeviceTest::CountBackDifferentFrom(uint16_t background) {
  int count = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) count += Back(x, y) != background;
  }
  return count;
}

std::string DeviceTest::PathOf(const std::string& name) const { return directory_ + "/" + name; }

std::string DeviceTest::WriteBmp(const std::string& name, int width, int height,
                                 const RgbAt& rgbAt) {
  const std::string path = PathOf(name);
  FileStream* file = FileCreate(path.c_str());
  EXPECT_NE(file, nullptr) << path;
  // A failed create is recorded as a test failure, but the path is still returned, so the caller's
  // load fails visibly.
  if (file == nullptr) return path;
  // The callback fills one row at a time, and the channels are written blue, green, red, which is
  // the byte order of a 24-bit BMP.
  const bool written = WriteBMP24(file, width, height, [&](int32_t row, uint8_t* bgr) {
    for (int x = 0; x < width; ++x) {
      const Rgb rgb = rgbAt(x, row);
      bgr[x * 3 + 0] = rgb.blue;
      bgr[x * 3 + 1] = rgb.green;
      bgr[x * 3 + 2] = rgb.red;
    }
  });
  FileClose(file);
  EXPECT_TRUE(written) << path;
  return path;
}
