// The engine's start-up, the same for both shells; each shell's own parts are its
// shell_steps.cpp.
#include <cstdio>

#include "devices/commands/draw_commands.h"
#include "devices/commands/input_commands.h"
#include "devices/commands/start_up_frames.h"
#include "devices/input_device.h"
#include "devices/open_gl_rainbows.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "gfx3d/rainbows3d.h"
#include "net/net_session.h"
#include "runtime/frame_times.h"
#include "runtime/isaac.h"
#include "runtime/number_convert.h"
#include "runtime/program_strings.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_flags.h"
#include "shell/shell_steps.h"

namespace {

// After the screen: input, sound, the sound slots, the network session and the 3D state.
void CreateDevices() {
  gInput = new InputDevice();
  gSoundDevice = new SoundDevice();
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gNetSession = NetSession::Create();
  gRainbows3D = new Rainbows3D(gRainbows);
}

// Seeded from the whole milliseconds of the device clock, so two starts differ.
void SeedRandomNumbers() { IsaacSeed(NumberToLow32Bits(gRainbows->ReadClock())); }

void ApplyScreenModeSetting() {
  if (gProjectSettings.fullScreen != 0) {
    gRainbows->SetFullscreen();
  } else {
    gRainbows->SetWindowed();
  }
}

void CreatePackArchives(const BasicString& directory) {
  gSparePackArchive = new PackArchive();
  gPackArchive = new PackArchive();
  SetPackArchivePaths(directory, directory);
}

void ApplyPointerSetting() {
  const int visible = gProjectSettings.hidePointer == 0 ? 1 : 0;
  if (gInput->pointerVisible != visible) CmdShowPointer(visible);
}

}  // namespace

int StartEngine(void* instance, int showFlag, const char* title) {
  PrepareStart();
  gAutoPause = 1;
  gRainbows = new OpenGLRainbows();
  if (!OpenScreenOfSettings(instance)) return 0;
  gWindowCaption = title;
  ScreenOpened();
  CreateDevices();
  SeedRandomNumbers();
  ApplyScreenModeSetting();
  OpenDevicesOnScreen(instance);
  gCurrentFont = 0;
  CreatePackArchives(EnterProgramDirectory());
  PresentFirstFrame();
  ShowLoadingFrame();
  LoadingShown();
  SetAllFrameTimes(gRainbows->ReadClock());
  StartFinished(showFlag);
  ApplyPointerSetting();
  std::puts("Init OK");
  std::fflush(stdout);
  return 0;
}
