/*
 * Gives each video test a simulated handheld reset to power-on, with the video driver opened at
 * 320 x 240 and blending set to 0, and closes it and resets the simulator again afterwards. The
 * driver's console output from opening and from cleanup is captured into two strings for the tests
 * to check. Back and Front index the driver's two buffers row by row with a 320-pixel stride, so
 * Back(2, 1) is element 322.
 */
#pragma once

#include <gtest/gtest.h>

#include "devices/handheld/upper_memory.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_sim/gp2x_sim.h"

// A freshly powered simulated handheld with the video driver open at 320 x 240.
class OpenVideoTest : public testing::Test {
 protected:
  void SetUp() override {
    // The driver is cleaned up before the simulator reset, so a driver left open by an earlier
    // test does not carry into this one.
    gVideo.Cleanup();
    gp2x::sim::Reset();
    testing::internal::CaptureStdout();  // the driver's progress lines
    gVideo.Open(0, 320, 240, 0);
    openOutput_ = testing::internal::GetCapturedStdout();
    gVideo.SetBlend(0);
  }
  void TearDown() override {
    testing::internal::CaptureStdout();
    gVideo.Cleanup();
    cleanupOutput_ = testing::internal::GetCapturedStdout();
    gp2x::sim::Reset();
  }

  static uint16_t& Back(int x, int y) { return gVideo.backBuffer[y * 320 + x]; }
  static uint16_t& Front(int x, int y) { return gVideo.frontBuffer[y * 320 + x]; }

  std::string openOutput_;
  std::string cleanupOutput_;
};
