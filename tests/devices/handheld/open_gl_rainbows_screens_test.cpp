// Screens of the device and saved screenshots.
#include <gtest/gtest.h>

#include <string>

#include "device_fixture.h"
#include "devices/bmp_file.h"
#include "devices/handheld/colour565.h"
#include "devices/rgba_image.h"

namespace {

constexpr uint16_t kBackground = 0x1234;

using DeviceScreensTest = DeviceTest;

TEST_F(DeviceScreensTest, LoadedScreenDrawsWithoutAKey) {
  const std::string path = WriteBmp("screen.bmp", 4, 2, [](int x, int) {
    return x == 0 ? Rgb{255, 0, 128} : Rgb{0, 0, 255};  // the default key's colour too
  });
  ASSERT_EQ(device_->LoadScreen(3, path.c_str()), 1);
  FillBack(kBackground);
  device_->DrawScreen(3);
  // A loaded screen has no key, so a pixel in the default key's colour is still drawn. All 8
  // pixels of the 4 x 2 picture change.
  EXPECT_EQ(Back(0, 0), rgb565::kDefaultKey);
  // 0x001F is full blue in 565: the low five bits.
  EXPECT_EQ(Back(3, 1), 0x001F);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 8);
}

TEST_F(DeviceScreensTest, FailedLoadKeepsTheOldPicture) {
  const std::string path = WriteBmp("screen.bmp", 2, 2, [](int, int) { return Rgb{0, 0, 255}; });
  ASSERT_EQ(device_->LoadScreen(1, path.c_str()), 1);
  // A failed load leaves slot 1's picture in place. FreeScreen then empties the slot, and drawing
  // it changes nothing.
  EXPECT_EQ(device_->LoadScreen(1, PathOf("missing.png").c_str()), 0);
  FillBack(kBackground);
  device_->DrawScreen(1);
  EXPECT_EQ(Back(1, 1), 0x001F);
  device_->FreeScreen(1);
  FillBack(kBackground);
  device_->DrawScreen(1);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceScreensTest, GrabbedScreenHoldsTheWholeScreen) {
  FillBack(kBackground);
  // The fill reaches (319, 239), so the grab is shown to cover the screen up to its last pixel.
  device_->FillRect(300, 200, 20, 40, 0xFFFFFF);
  device_->GrabScreen(2);
  FillBack(0);
  device_->DrawScreen(2);
  EXPECT_EQ(Back(0, 0), kBackground);
  EXPECT_EQ(Back(319, 239), 0xFFFF);
  EXPECT_EQ(device_->backEnd->Screen(2)->width, 320);
  EXPECT_EQ(device_->backEnd->Screen(2)->height, 240);
}

TEST_F(DeviceScreensTest, ScreensOutsideTheTableDoNothing) {
  const std::string path = WriteBmp("screen.bmp", 2, 2, [](int, int) { return Rgb{0, 0, 255}; });
  FillBack(kBackground);
  for (int screen : {-1, 16, 100}) {
    EXPECT_EQ(device_->LoadScreen(screen, path.c_str()), 0);
    device_->GrabScreen(screen);
    device_->DrawScreen(screen);
    device_->FreeScreen(screen);
    EXPECT_EQ(device_->backEnd->Screen(screen), nullptr);
  }
  // 15 is the last slot inside the table; -1, 16 and 100 do nothing.
  EXPECT_EQ(device_->LoadScreen(15, path.c_str()), 1);
  EXPECT_EQ(CountBackDifferentFrom(kBackground), 0);
}

TEST_F(DeviceScreensTest, ScreenshotIsA24BitBmpOfTheBackBuffer) {
  FillBack(kBackground);
  device_->FillRect(10, 20, 1, 1, 0xFFFFFF);
  const std::string path = PathOf("shot.bmp");
  ASSERT_EQ(device_->SaveScreenshot(path.c_str()), 1);
  // 54 header bytes plus 320 x 240 x 3 = 230400 pixel bytes. Each 960-byte row is already a
  // multiple of 4, so no padding is needed.
  EXPECT_EQ(BMP24FileSize(320, 240), 230454);
  RGBAImage image;
  ASSERT_EQ(LoadBMPImage(image, path.c_str(), -1), 1);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 240);
  const uint8_t* white = image.Pixel(10, 20);
  // White 0xFFFF widens by shifting each field left with the low bits left as zero: 31 << 3 = 248
  // and 63 << 2 = 252.
  EXPECT_EQ(white[0], 248);
  EXPECT_EQ(white[1], 252);
  EXPECT_EQ(white[2], 248);
  const uint8_t* other = image.Pixel(0, 239);
  EXPECT_EQ(rgb565::FromRgb(other[0], other[1], other[2]), kBackground);
}

TEST_F(DeviceScreensTest, FreeAllEmptiesSpritesAndScreens) {
  const std::string path = WriteBmp("pic.bmp", 2, 2, [](int, int) { return Rgb{0, 0, 255}; });
  // FreeAll empties sprite 40000's picture, resets its recorded width to 0, and empties screen 0.
  ASSERT_EQ(device_->LoadSprite(40000, path.c_str(), 0x8000FF), 1);
  ASSERT_EQ(device_->LoadScreen(0, path.c_str()), 1);
  device_->FreeAll();
  EXPECT_FALSE(device_->backEnd->Sprite(40000)->HasPixels());
  EXPECT_EQ(device_->pictureWidths[40000], 0);
  EXPECT_FALSE(device_->backEnd->Screen(0)->HasPixels());
}

}  // namespace
