#pragma once

#include <SDL_mixer.h>

// Sound output (global gSoundDevice): made once by start-up, released by shutdown.
class SoundDevice {
 public:
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
};

// One loaded sample, or none. Start-up makes kSoundSlotCount of them (gSoundSlots).
class SoundSlot {
 public:
  SoundSlot() = default;
  ~SoundSlot();
  SoundSlot(const SoundSlot&) = delete;
  SoundSlot& operator=(const SoundSlot&) = delete;

 private:
  Mix_Chunk* sample_ = nullptr;
};

inline constexpr int kSoundSlotCount = 256;

extern SoundDevice* gSoundDevice;
extern SoundSlot* gSoundSlots;
// The current music, or null.
extern Mix_Music* gMusic;

// Frees the current music (which stops it); none is current afterwards.
void FreeCurrentMusic();
