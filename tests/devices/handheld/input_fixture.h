#pragma once
// The input device opened on the simulated handheld, with what the input commands reach as
// after start-up: the screen device as gRainbows, the 3D state the frame step resets, the
// built-in font as the current font 0 and equal frame times.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "device_fixture.h"
#include "devices/commands/draw_commands.h"
#include "devices/handheld/input_device_back_end.h"
#include "gfx3d/rainbows3d.h"
#include "platform/gp2x_sim/gp2x_sim.h"
#include "runtime/frame_times.h"
#include "runtime/runtime_flags.h"

class InputTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    gRainbows = device_.get();
    gRainbows3D = new Rainbows3D(gRainbows);
    device_->LoadBuiltinFont(0);
    gCurrentFont = 0;
    SetAllFrameTimes(device_->ReadClock());
    gInput = new InputDevice();
    openInputOutput_ = Output([] { gInput->Open(nullptr, 0); });
  }

  void TearDown() override {
    delete gInput;
    gInput = nullptr;
    delete gRainbows3D;
    gRainbows3D = nullptr;
    gRainbows = nullptr;
    gEscEnds = 1;
    DeviceTest::TearDown();
  }

  static uint32_t Bit(int n) { return uint32_t{1} << n; }

  // The button word and the touch sample from the frame being drawn on, in frames after it.
  void HoldButtons(uint32_t word, int framesLater = 0) {
    buttonScript_[gp2x::sim::FramesPresented() + framesLater] = word;
    gp2x::sim::SetButtonScript(buttonScript_);
  }
  static void Touch(uint16_t pressure, uint16_t x, uint16_t y) {
    gp2x::sim::SetTouchScript({{gp2x::sim::FramesPresented(), {pressure, x, y}}});
  }

  // What the call wrote to standard output.
  static std::string Output(const std::function<void()>& call) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
  }

  static int ButtonReads() { return gp2x::sim::GetRecord().buttonReads; }
  static int TouchReads() { return gp2x::sim::GetRecord().touchReads; }

  std::string openInputOutput_;
  std::map<int, uint32_t> buttonScript_;
};
