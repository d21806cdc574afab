#include <cstdio>

#include "devices/handheld/music.h"
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/input_device.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "net/net_session.h"
#include "runtime/engine_lifecycle.h"

// Every global is set to null once its object is released, and a null global is skipped, so
// a second call only prints. The 3D state stays until the process ends.
void ShutdownEngine() {
  std::puts("shutdown");
  std::fflush(stdout);
  FreeCurrentMusic();
  delete gRainbows;
  gRainbows = nullptr;
  if (gInput != nullptr) {
    gInput->Close();
    delete gInput;
    gInput = nullptr;
  }
  delete[] gSoundSlots;  // the slots go from the last to the first
  gSoundSlots = nullptr;
  delete gSoundDevice;
  gSoundDevice = nullptr;
  NetSession::Shutdown();
  ReleasePackArchive(gSparePackArchive);
  ReleasePackArchive(gPackArchive);
}
