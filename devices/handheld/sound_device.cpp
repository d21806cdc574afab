#include "devices/handheld/sound_device.h"

#include "runtime/call_trace.h"

SoundDevice* gSoundDevice = nullptr;
SoundSlot* gSoundSlots = nullptr;
Mix_Music* gMusic = nullptr;

SoundDevice::SoundDevice() { TraceCall("SoundDevice::SoundDevice"); }

SoundDevice::~SoundDevice() { TraceCall("SoundDevice::~SoundDevice"); }

SoundSlot::~SoundSlot() {
  if (sample_ != nullptr) Mix_FreeChunk(sample_);
}

void FreeCurrentMusic() {
  if (gMusic == nullptr) return;
  TraceCall("FreeCurrentMusic");
  Mix_FreeMusic(gMusic);
  gMusic = nullptr;
}
