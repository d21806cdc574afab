/*
 * Creates each device global directly in SetUp, opening the screen at 320 by 240, then installs a
 * call-trace recorder that appends each traced call's name to one static list. Tests read that
 * list through Calls() and CountCalls(). TearDown removes the recorder first so that shutdown's
 * calls are not recorded, then shuts the engine down with its standard output captured and thrown
 * away.
 */
#include "shell/handheld/engine_devices_fixture.h"

#include <algorithm>

#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/input_device.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "gfx3d/rainbows3d.h"
#include "net/net_session.h"
#include "runtime/call_trace.h"
#include "runtime/engine_lifecycle.h"

namespace {
void RecordCall(const char* call) { EngineDevicesFixture::Calls().emplace_back(call); }
}  // namespace

std::vector<std::string>& EngineDevicesFixture::Calls() {
  // A function-local static, so a single list serves every test.
  static std::vector<std::string> calls;
  return calls;
}

int EngineDevicesFixture::CountCalls(const std::string& call) {
  return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
}

void EngineDevicesFixture::SetUp() {
  gRainbows = new OpenGLRainbows();
  gRainbows->OpenScreen(nullptr, 320, 240, 0, 60, 0, 0);
  gInput = new InputDevice();
  gInput->Open(nullptr, 0);
  gSoundDevice = new SoundDevice();
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gNetSession = NetSession::Create();
  gRainbows3D = new Rainbows3D(gRainbows);
  gSparePackArchive = new PackArchive();
  gPackArchive = new PackArchive();
  // Clears what an earlier test left; the recorder goes on only after the devices are made.
  ClearCalls();
  SetCallTraceRecorder(RecordCall);
}

void EngineDevicesFixture::TearDown() {
  SetCallTraceRecorder(nullptr);
  // Shutdown's printing is captured and discarded so that it does not reach the test output.
  testing::internal::CaptureStdout();
  ShutdownEngine();
  testing::internal::GetCapturedStdout();
  delete gRainbows3D;
  // Reset to null so that nothing after this teardown sees the freed object.
  gRainbows3D = nullptr;
}
