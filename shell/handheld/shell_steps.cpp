#include <cstdio>

#include "devices/commands/draw_commands.h"
#include "devices/commands/start_up_frames.h"
#include "devices/handheld/input_device.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/handheld/sound_device.h"
#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "gfx3d/rainbows3d.h"
#include "net/net_session.h"
#include "platform/gp2x_hw.h"
#include "runtime/engine_lifecycle.h"
#include "runtime/frame_times.h"
#include "shell/handheld/end_program.h"
#include "shell/handheld/program_directory.h"
#include "runtime/isaac.h"
#include "runtime/number_convert.h"
#include "runtime/program_strings.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_flags.h"
#include "shell/handheld/shell_operations.h"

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

// The program's own directory becomes the current one; start-up goes on if that fails.
BasicString EnterProgramDirectory() {
  BasicString directory;
  FindProgramDirectory(&directory);
  ChangeDirectoryReported(directory.CStr());
  return directory;
}

// Unpacked entries go to the memory card, wherever the hardware layer has it.
void CreatePackArchives(const BasicString& directory) {
  SetPackTempDirectory(gp2x::MemoryCardDirectory());
  gSparePackArchive = new PackArchive();
  gPackArchive = new PackArchive();
  SetPackArchivePaths(directory, directory);
}

void ApplyPointerSetting() {
  const int32_t visible = gProjectSettings.hidePointer == 0 ? 1 : 0;
  if (gInput->pointerVisible != visible) gInput->pointerVisible = visible;
}

}  // namespace

int handheld_shell::InitEngine(void* instance, void* /*reserved*/, const char* /*commandLine*/,
                               int /*reserved2*/, const char* title) {
  const ProjectSettings& settings = gProjectSettings;
  gAutoPause = 1;
  RegisterEndProgramAtExit();
  gRainbows = new OpenGLRainbows();
  if (gRainbows->OpenScreen(instance, settings.width, settings.height, 0,
                            settings.framesPerSecond, settings.multisampleCount,
                            settings.fullScreen != 0 ? 1 : 0) == 0) {
    return 0;
  }
  gWindowCaption = title;
  CreateDevices();
  SeedRandomNumbers();
  if (settings.fullScreen != 0) {
    gRainbows->SetFullscreen();
  } else {
    gRainbows->SetWindowed();
  }
  gInput->Open(gMainWindow, instance, settings.hidePointer != 0 ? 1 : 0);
  gCurrentFont = 0;
  CreatePackArchives(EnterProgramDirectory());
  PresentFirstFrame();
  ShowLoadingFrame();
  SetAllFrameTimes(gRainbows->ReadClock());
  ApplyPointerSetting();
  std::puts("Init OK");
  return 0;
}
