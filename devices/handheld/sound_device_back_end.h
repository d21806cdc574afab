#pragma once
// Sound on the handheld: short samples in numbered slots, played on the mixer's channels. The
// mixer plays from its own audio thread; everything here is called from the main thread only.
// When the audio output cannot be opened the device stays without sound: samples then load as
// nothing.
#include <SDL_mixer.h>

#include "devices/sound_device.h"

// The device holds nothing but the open mixer.
struct SoundDevice::BackEnd {
  bool open = false;
};

struct SoundSlot::BackEnd {
  Mix_Chunk* sample = nullptr;  // the loaded sample, or null
};
