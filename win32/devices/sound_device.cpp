// The desktop's sound device without its sound buffers: no output is opened, so the slots
// behave as on a system without sound.
#include "win32/devices/sound_device.h"

#include "runtime/call_trace.h"

SoundDevice* gSoundDevice = nullptr;
SoundSlot* gSoundSlots = nullptr;

SoundDevice::SoundDevice() { TraceCall("SoundDevice::SoundDevice"); }

SoundDevice::~SoundDevice() { TraceCall("SoundDevice::~SoundDevice"); }

int SoundDevice::Open(void*) {
  TraceCall("SoundDevice::Open");
  return 0;
}

void SoundDevice::SetWindow(void*) {}

int SoundSlot::Load(const char*, int) {
  copies = 0;
  return 0;
}

int SoundSlot::Play(int, int) { return -1; }

int SoundSlot::IsPlaying(int) const { return 0; }

int SoundSlot::StopAll() { return 0; }
