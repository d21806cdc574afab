/*
 * Checks that ShutdownEngine can be called twice. Each call prints "shutdown", but the devices,
 * network session and both pack archives are released only once, and the globals that held them
 * are left null.
 */
#include <gtest/gtest.h>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/input_device.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "net/net_session.h"
#include "runtime/engine_lifecycle.h"
#include "shell/handheld/engine_devices_fixture.h"

namespace {

using ShutdownEngineTest = EngineDevicesFixture;

TEST_F(ShutdownEngineTest, SecondCallOnlyPrintsAndReleasesNothingMore) {
  testing::internal::CaptureStdout();
  ShutdownEngine();
  ShutdownEngine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "shutdown\nshutdown\n");
  // The fixture's call record counts each release; a count above one would mean that the second
  // call released again.
  for (const char* release :
       {"OpenGLRainbows::~OpenGLRainbows", "InputDevice::Close", "InputDevice::~InputDevice",
        "SoundDevice::~SoundDevice", "NetSession::Shutdown", "ReleasePackArchive spare",
        "ReleasePackArchive pack"}) {
    EXPECT_EQ(CountCalls(release), 1) << release;
  }
  EXPECT_EQ(gRainbows, nullptr);
  EXPECT_EQ(gInput, nullptr);
  EXPECT_EQ(gSoundSlots, nullptr);
  EXPECT_EQ(gSoundDevice, nullptr);
  EXPECT_EQ(gNetSession, nullptr);
  EXPECT_EQ(gSparePackArchive, nullptr);
  EXPECT_EQ(gPackArchive, nullptr);
}

}  // namespace
