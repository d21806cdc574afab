/*
 * Tests CmdShowFrame on the simulated handheld, with the engine's devices set up by
 * EngineDevicesFixture. The tests check the order of device calls, the bookkeeping of frame times,
 * quitting by holding both volume buttons, a button read cut short, and the reset of drawing state
 * for the next frame. Button input comes from the simulator's button script: HoldButtons sets it
 * and TearDown empties it. The quit test runs in a separate program so that the real exit status
 * and output can be checked.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "devices/handheld/input_device_back_end.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/handheld/video_driver.h"
#include "gfx3d/rainbows3d.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "runtime/frame_times.h"
#include "shell/handheld/engine_devices_fixture.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_flags.h"
#include "runtime/show_frame.h"
#include "support/child_programs.h"

using testing::ElementsAre;

namespace {

class ShowFrameTest : public EngineDevicesFixture {
 protected:
  // Every frame time starts at 1000.0, so a test can tell which times CmdShowFrame moves: previous
  // and start keep 1000.0 while now goes past it.
  void SetUp() override {
    EngineDevicesFixture::SetUp();
    SetAllFrameTimes(1000.0);
  }
  // gEscEnds, the debug setting and the button script are globals that outlive a test, so they are
  // put back here before the fixture tears down the devices.
  void TearDown() override {
    gEscEnds = 1;
    gProjectSettings.debug = 0;
    gp2x::sim::SetButtonScript({});
    EngineDevicesFixture::TearDown();
  }

  // The single script entry is keyed to the number of frames presented so far, with the given
  // word.
  static void HoldButtons(uint32_t word) {
    gp2x::sim::SetButtonScript({{gp2x::sim::FramesPresented(), word}});
  }
};

// Holding both of these bits quits only while gEscEnds is set.
constexpr uint32_t kVolumeDown = uint32_t{1} << 16;
constexpr uint32_t kVolumeUp = uint32_t{1} << 17;

// The frame is presented after input is polled and joystick 0 is read, and before the screen is
// redrawn; input is then marked as having a new frame.
TEST_F(ShowFrameTest, RecordsFrameTimesAndPresentsBetweenPollAndRedraw) {
  CmdShowFrame();
  EXPECT_EQ(gFrameTimes.previous, 1000.0);
  EXPECT_GT(gFrameTimes.now, 1000.0);
  EXPECT_EQ(gFrameTimes.start, 1000.0);
  EXPECT_THAT(Calls(), ElementsAre("InputDevice::Poll", "InputDevice::ReadJoystick 0",
                                   "Rainbows3D::SetShadowPassState 0",
                                   "OpenGLRainbows::PresentFrame", "OpenGLRainbows::DrawScreen 0",
                                   "OpenGLRainbows::SetViewport 0 0 0 0"));
  EXPECT_EQ(gInput->newFrame, 1);
}

// With quitting by buttons off, the joystick is not even read.
TEST_F(ShowFrameTest, QuitButtonsAreNotReadWhileQuittingByButtonsIsOff) {
  gEscEnds = 0;
  CmdShowFrame();
  EXPECT_EQ(CountCalls("InputDevice::ReadJoystick 0"), 0);
}

// Holding both volume buttons ends the program normally: error code 0 in the end report.
TEST_F(ShowFrameTest, BothQuitButtonsEndTheProgramWithCodeZero) {
  // The threadsafe style starts the test program anew, through the emulator when there is one. Bit
  // 8 is held as well, which shows that other buttons do not stop the quit. stdout is joined to
  // stderr because EXPECT_EXIT matches stderr: "frame shown" and exit code 3 would appear only if
  // CmdShowFrame returned.
  UseThreadsafeDeathTests();
  HoldButtons(kVolumeUp | kVolumeDown | uint32_t{1} << 8);
  gProjectSettings.debug = 1;
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        CmdShowFrame();
        std::puts("frame shown");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "shutdown\n-End On Line\n0\n");
}

// Each case must present exactly one frame and keep the raw word in the back end. The frame count
// is taken before each call because the script and the simulator persist across the loop.
TEST_F(ShowFrameTest, OneQuitButtonOrQuittingByButtonsOffGoesOn) {
  struct {
    uint32_t word;
    uint8_t escEnds;
  } const cases[] = {{kVolumeUp, 1}, {kVolumeDown, 1}, {kVolumeUp | kVolumeDown, 0}};
  for (const auto& c : cases) {
    HoldButtons(c.word);
    gEscEnds = c.escEnds;
    const int frames = gp2x::sim::FramesPresented();
    CmdShowFrame();
    EXPECT_EQ(gp2x::sim::FramesPresented(), frames + 1) << std::hex << c.word;
    EXPECT_EQ(gInput->backEnd->buttonWord, c.word);
  }
}

// The frame goes on with no buttons held, so a word cut short cannot quit.
TEST_F(ShowFrameTest, AShortButtonReadIsReportedAndTheFrameGoesOnWithNoButtons) {
  HoldButtons(kVolumeUp | kVolumeDown);
  // This read of both volume buttons is cut short. It must be reported, and it leaves the stored
  // word at 0 rather than the held word.
  gp2x::sim::QueueButtonReads({{kVolumeUp | kVolumeDown, 3}});
  const int frames = gp2x::sim::FramesPresented();
  testing::internal::CaptureStdout();
  CmdShowFrame();
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("GPIO READ ERROR\n"));
  EXPECT_EQ(gInput->backEnd->buttonWord, 0u);
  EXPECT_EQ(gp2x::sim::FramesPresented(), frames + 1);
}

// A frame that changed blending, alpha, viewport or the texture variant starts the next one
// with copy blending, alpha 1.0, the whole screen and variant 0.
TEST_F(ShowFrameTest, ResetsTheDrawingStateForTheNextFrame) {
  // The blend, alpha, viewport, shadow pass and texture variant are all set away from their
  // defaults before the frame, so each reset can be seen; afterwards the viewport is 320 by 240
  // from x 0.
  gVideo.SetBlend(-100);
  gRainbows->globalAlpha = 0.25f;
  gRainbows->SetViewport(10, 10, 50, 50);
  gRainbows3D->shadowPassFlag = 1;
  gTextureVariantFlag = 1;
  CmdShowFrame();
  EXPECT_EQ(gVideo.blendFactor, 0);
  EXPECT_EQ(gVideo.blend, BlendCopy);
  EXPECT_EQ(gRainbows->globalAlpha, 1.0f);
  EXPECT_EQ(gRainbows->viewportX, 0);
  EXPECT_EQ(gRainbows->viewportWidth, 320);
  EXPECT_EQ(gRainbows->viewportHeight, 240);
  EXPECT_EQ(gRainbows3D->shadowPassFlag, 0);
  EXPECT_EQ(gTextureVariantFlag, 0);
}

}  // namespace
