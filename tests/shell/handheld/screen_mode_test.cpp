/*
 * Checks CmdSetScreenMode on the handheld using the devices of the fixture. The project settings
 * are copied before each test and restored after, because the command writes them. The arguments
 * are truncated toward zero into width, height and full screen, while the screen itself stays 320
 * x 240 and windowed, and five frames are presented and polled.
 */
#include <gtest/gtest.h>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "shell/handheld/engine_devices_fixture.h"
#include "runtime/project_settings.h"
#include "runtime/screen_mode.h"

namespace {

class ScreenModeTest : public EngineDevicesFixture {
 protected:
  void SetUp() override {
    EngineDevicesFixture::SetUp();
    // Restoring this copy in TearDown keeps the changed width and height out of later tests.
    saved_ = gProjectSettings;
  }
  void TearDown() override {
    gProjectSettings = saved_;
    EngineDevicesFixture::TearDown();
  }
  ProjectSettings saved_;
};

// The handheld's screen stays 320 x 240 and windowed; the settings take the new values.
TEST_F(ScreenModeTest, StoresTheTruncatedSettingsKeepsTheScreenAndShowsFiveFrames) {
  // 640.9 becomes 640, 480.2 becomes 480 and 1.7 becomes 1.
  CmdSetScreenMode(640.9, 480.2, 1.7);
  EXPECT_EQ(gProjectSettings.width, 640);
  EXPECT_EQ(gProjectSettings.height, 480);
  EXPECT_EQ(gProjectSettings.fullScreen, 1);
  EXPECT_EQ(gRainbows->screenWidth, 320);
  EXPECT_EQ(gRainbows->screenHeight, 240);
  EXPECT_EQ(gRainbows->fullScreen, 0);
  EXPECT_EQ(CountCalls("OpenGLRainbows::PresentFrame"), 5);
  EXPECT_EQ(CountCalls("InputDevice::Poll"), 5);
}

TEST_F(ScreenModeTest, NegativeNumbersTruncateTowardZero) {
  // -0.5 becomes 0 and -2.5 becomes -2, so the conversion truncates toward zero and does not round
  // down.
  CmdSetScreenMode(-0.5, -2.5, 0);
  EXPECT_EQ(gProjectSettings.width, 0);
  EXPECT_EQ(gProjectSettings.height, -2);
  EXPECT_EQ(gProjectSettings.fullScreen, 0);
}

}  // namespace
