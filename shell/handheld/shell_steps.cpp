// The handheld's start-up, and its own parts of the steps both shells share.
#include "devices/input_device.h"
#include "devices/open_gl_rainbows.h"
#include "files/pack_temp_file.h"
#include "platform/gp2x_hw.h"
#include "runtime/project_settings.h"
#include "runtime/runtime_flags.h"
#include "shell/handheld/end_program.h"
#include "shell/handheld/program_directory.h"
#include "shell/handheld/shell_operations.h"
#include "shell/shell_steps.h"

int handheld_shell::InitEngine(void* instance, void* /*reserved*/, const char* /*commandLine*/,
                               int /*reserved2*/, const char* title) {
  // The handheld's program is always shown.
  return StartEngine(instance, 1, title);
}

void PrepareStart() { RegisterEndProgramAtExit(); }

bool OpenScreenOfSettings(void* instance) {
  const ProjectSettings& settings = gProjectSettings;
  return gRainbows->OpenScreen(instance, settings.width, settings.height, 0,
                               settings.framesPerSecond, settings.multisampleCount,
                               settings.fullScreen != 0 ? 1 : 0) != 0;
}

void ScreenOpened() {}

// The handheld's input takes no instance: its ports are not the system's.
void OpenDevicesOnScreen(void* /*instance*/) {
  gInput->Open(gMainWindow, gProjectSettings.hidePointer != 0 ? 1 : 0);
}

// The program's own directory becomes the current one; start-up goes on if that fails.
// Unpacked entries go to the memory card, wherever the hardware layer has it.
BasicString EnterProgramDirectory() {
  BasicString directory;
  FindProgramDirectory(&directory);
  ChangeDirectoryReported(directory.CStr());
  SetPackTempDirectory(gp2x::MemoryCardDirectory());
  return directory;
}

void LoadingShown() {}

void StartFinished(int /*showFlag*/) {}

// The handheld's screen stays as it is.
void ScreenModeApplied() {}
