#pragma once
// Sound on the desktop: short samples in the slots, each a DirectSound buffer and up to three
// duplicates of it that share its sample data, so that a sample can overlap itself.
// DirectSound's library is loaded when the device opens: a system without it runs silent, its
// slots loading nothing and its plays starting nothing.
#include <cstdint>

#include "devices/desktop/system_library.h"
#include "devices/sound_device.h"

struct IDirectSound;
struct IDirectSoundBuffer;

struct SoundDevice::BackEnd {
  static constexpr int kCapabilityBytes = 96;

  IDirectSound* directSound = nullptr;          // null: no output
  uint8_t capabilities[kCapabilityBytes] = {};  // DirectSound's capability record
  SystemLibrary directSoundLibrary;
};

// A sample in up to kMaxCopies buffers, or none.
struct SoundSlot::BackEnd {
  static constexpr int kMaxCopies = 4;

  int32_t copies = 0;     // usable buffers, 0..kMaxCopies
  int32_t lastIndex = 0;  // the copy of the last play
  SoundDevice* device = nullptr;
  IDirectSoundBuffer* buffers[kMaxCopies] = {};  // 0 the loaded one, then its duplicates
};
