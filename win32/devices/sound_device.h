#pragma once
// Sound on the desktop, with the operations of the handheld's sound device under the same
// names (see devices/sound_device.h): short samples in 256 slots, each a sound buffer of the
// system and up to three duplicates, so that a sample can overlap itself.
//
// The sound buffers (DirectSound) are not built yet: until they are, the device opens no
// output, as when the system has none, so samples do not load and plays start nothing.
#include <cstdint>

#include "devices/sound_slots.h"

// Sound output (global gSoundDevice): made once by start-up, released by shutdown.
class SoundDevice {
 public:
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens the output on the window. 1, or 0 when there is no output.
  int Open(void* window);
  // The output follows the window after the screen window was replaced.
  void SetWindow(void* window);

  // ---- State, in this order ------------------------------------------------------------------

  void* directSound = nullptr;      // null: no output
  uint8_t capabilities[96] = {};    // the output's capability record
};

// One loaded sample in up to kMaxCopies buffers, or none. Start-up makes kSoundSlotCount of
// them (gSoundSlots).
class SoundSlot {
 public:
  // The pan of Play runs from -kPanRange (left) to kPanRange (right).
  static constexpr int kPanRange = 10000;
  static constexpr int kMaxCopies = 4;

  SoundSlot() = default;
  ~SoundSlot() = default;
  SoundSlot(const SoundSlot&) = delete;
  SoundSlot& operator=(const SoundSlot&) = delete;

  // Loads the wave file into gSoundDevice's output in copies (1..4) buffers. 1 / 0.
  int Load(const char* fileName, int copies);
  // Plays a free copy once; the copy's index, or -1 when nothing was started.
  int Play(int pan, int volumePercent);
  // 1 while the copy plays.
  int IsPlaying(int copy) const;
  // Stops every copy. 1 / 0.
  int StopAll();

  // ---- State, in this order ------------------------------------------------------------------

  int32_t copies = 0;     // usable buffers, 0..kMaxCopies
  int32_t lastIndex = 0;  // the copy of the last play
  SoundDevice* device = nullptr;
  void* buffers[kMaxCopies] = {};
};

extern SoundDevice* gSoundDevice;
extern SoundSlot* gSoundSlots;
