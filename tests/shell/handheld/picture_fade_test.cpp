// The picture cross-fade: frames of its own through the frame step, on the virtual clock (60
// frames a second), read back from the frames the simulated display was shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devices/bmp_file.h"
#include "devices/commands/draw_commands.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/handheld/video_driver.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"
#include "files/file_stream.h"
#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "files/pack_test_archive.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "runtime/frame_times.h"
#include "shell/handheld/engine_devices_fixture.h"
#include "support/scratch_directory.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int32_t kRed = 0x0000FF;
constexpr int64_t kClockStart = int64_t{1577836800} * 1000000;

// One frame as it was shown: red, green and blue of a pixel.
struct Shown {
  int red = 0;
  int green = 0;
  int blue = 0;
};

class PictureFadeTest : public EngineDevicesFixture {
 protected:
  void SetUp() override {
    gp2x::sim::UseVirtualClock(kClockStart, 60.0);
    EngineDevicesFixture::SetUp();
    SetAllFrameTimes(gRainbows->ReadClock());
  }
  void TearDown() override {
    EngineDevicesFixture::TearDown();
    gp2x::sim::SetFrameDumps({}, "");
    gp2x::sim::UseWallClock();
    SetPackTempDirectory("");
  }

  // A full-screen blue picture file.
  std::string WriteBluePicture(const std::string& name = "blue.bmp") {
    const std::string path = scratch_.File(name);
    FileStream* file = FileCreate(path.c_str());
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return path;
    WriteBMP24(file, kWidth, kHeight, [](int32_t, uint8_t* bgr) {
      for (int x = 0; x < kWidth; ++x) {
        bgr[x * 3 + 0] = 255;
        bgr[x * 3 + 1] = 0;
        bgr[x * 3 + 2] = 0;
      }
    });
    FileClose(file);
    return path;
  }

  // The centre pixel of a dumped frame.
  Shown ShownFrame(int frame) {
    RGBAImage image;
    const std::string path = gp2x::sim::FrameDumpPath(scratch_.File("frames"), frame);
    EXPECT_EQ(LoadPNGImage(image, path.c_str(), -1), 1) << path;
    if (image.width != kWidth) return Shown{-1, -1, -1};
    const uint8_t* pixel = image.Pixel(kWidth / 2, kHeight / 2);
    return Shown{pixel[0], pixel[1], pixel[2]};
  }

  ScratchDirectory scratch_;
};

// The old picture (red) fades out while the new one (blue) fades in over 1.5 seconds: 90
// frames of 16.667 ms, then one frame with the new picture as the background.
TEST_F(PictureFadeTest, CrossFadesToThePictureWhichBecomesTheBackground) {
  const std::string picture = WriteBluePicture();
  std::filesystem::create_directories(scratch_.path() / "frames");
  const int first = gp2x::sim::FramesPresented();
  gp2x::sim::SetFrameDumps({first, first + 45, first + 89, first + 90},
                           scratch_.File("frames"));
  gRainbows->FillRect(0, 0, kWidth, kHeight, kRed);

  CmdShowPictureFaded(picture.c_str());

  EXPECT_EQ(gp2x::sim::FramesPresented() - first, 91);
  const Shown start = ShownFrame(first);
  const Shown middle = ShownFrame(first + 45);
  const Shown end = ShownFrame(first + 89);
  const Shown final = ShownFrame(first + 90);
  EXPECT_GT(start.red, 200);  // red weighted 0.9, blue 0.1
  EXPECT_GT(start.blue, 0);
  EXPECT_LT(start.blue, 40);
  EXPECT_GT(middle.red, 80);  // both about half
  EXPECT_LT(middle.red, 170);
  EXPECT_GT(middle.blue, 80);
  EXPECT_LT(middle.blue, 170);
  EXPECT_LT(end.red, 16);  // the last fading frame: almost only blue
  EXPECT_GT(end.blue, 220);
  EXPECT_EQ(final.red, 0);
  EXPECT_EQ(final.green, 0);
  EXPECT_EQ(final.blue, 248);

  EXPECT_TRUE(gRainbows->backEnd->screens[0].HasPixels());
  EXPECT_FALSE(gRainbows->backEnd->screens[1].HasPixels());
  EXPECT_FALSE(gRainbows->backEnd->screens[2].HasPixels());
  EXPECT_EQ(gVideo.blend, BlendCopy);
  EXPECT_EQ(gRainbows->globalAlpha, 1.0f);
}

// The unpacked file is read both before and after the frames of the fade.
TEST_F(PictureFadeTest, APictureFromThePackArchiveBecomesTheBackground) {
  const std::string picture = WriteBluePicture("logo.bmp");
  std::filesystem::create_directories(scratch_.path() / "unpacked");
  SetPackTempDirectory(scratch_.File("unpacked").c_str());
  const std::string archive = scratch_.Write(
      "media.pak", TestPack().Add("logo.bmp", ScratchDirectory::Read(picture)).Build());
  std::filesystem::remove(picture);
  SetPackArchivePaths(archive.c_str(), "");

  testing::internal::CaptureStdout();
  CmdShowPictureFaded("logo.bmp");
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(gRainbows->backEnd->screens[0].HasPixels());
  EXPECT_EQ(gRainbows->GetPixel(5, 5), 0xF80000);
}

TEST_F(PictureFadeTest, ANameThatDoesNotResolveShowsNoFrame) {
  for (const char* name : {"", "missing.bmp"}) {
    gRainbows->FillRect(0, 0, kWidth, kHeight, kRed);
    const int first = gp2x::sim::FramesPresented();
    testing::internal::CaptureStdout();
    CmdShowPictureFaded(name);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gp2x::sim::FramesPresented(), first) << name;
    EXPECT_FALSE(gRainbows->backEnd->screens[2].HasPixels()) << name;  // the screen was not grabbed
    EXPECT_EQ(gRainbows->GetPixel(5, 5), 0x0000F8) << name;
  }
}

}  // namespace
