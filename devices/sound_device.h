#pragma once
// The sound device (gSoundDevice) and the sound slots (gSoundSlots, kSoundSlotCount of them)
// that the sound commands play on. Declared once for both builds; each build's back end defines
// the operations and its own state, the records BackEnd (devices/handheld/ and
// devices/desktop/, sound_device_back_end.h). Shared code sees only what both builds offer: an
// operation one build offers alone, or in a form of its own, stands in that build's section
// below and is defined by that build alone, so a call from shared code fails to link in the
// other one. The music and movie commands are each back end's own.
#include <cstdint>
#include <memory>

#include "devices/sound_slots.h"

// Sound output: made once by start-up, released by shutdown after the slots. Without output
// the slots load nothing and play nothing.
class SoundDevice {
 public:
  // The handheld opens its output here; the desktop's waits for Open and the window.
  SoundDevice();
  // Closes the output.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // ---- Handheld only (devices/handheld/) ------------------------------------------------------

  // Whether the output opened when the device was made; the desktop's says so in Open's result.
  bool IsOpen() const;

  // ---- Desktop only (devices/desktop/) --------------------------------------------------------

  // Opens the output on the window, which it needs for its priority (the handheld's opens when
  // made): 1; 0 without output; the output's (negative) error when its primary format cannot
  // be set (the output is kept).
  int Open(void* window);
  // The output follows the window after the screen window was replaced; the handheld's output
  // has no window.
  void SetWindow(void* window);

  // Each build's own state, defined by its back end.
  struct BackEnd;
  std::unique_ptr<BackEnd> backEnd;
};

extern SoundDevice* gSoundDevice;

// One loaded sample, or none. Start-up makes kSoundSlotCount of them (gSoundSlots).
class SoundSlot {
 public:
  // The pan of Play runs from -kPanRange (left) to kPanRange (right), in each build's own steps.
  static const int kPanRange;

  SoundSlot();
  // Stops the sample and frees it.
  ~SoundSlot();
  SoundSlot(const SoundSlot&) = delete;
  SoundSlot& operator=(const SoundSlot&) = delete;

  // Replaces the sample with the file's, in copies buffers where a build keeps several so that
  // a sample can overlap itself. 1, or 0 when nothing was loaded (the handheld gives 1 even
  // then: its slot just stays empty).
  int Load(const char* fileName, int copies);
  // Plays the sample once at volumePercent (0..100) of full volume and the pan: the number that
  // IsPlaying takes (the handheld's mixer channel, the desktop's copy), or -1 when nothing was
  // started.
  int Play(int pan, int volumePercent);
  // 1 while the sound that Play gave this number plays, else 0 (also for a negative number).
  int IsPlaying(int played) const;
  // Stops the sound: every channel of the mixer on the handheld, this slot's copies on the
  // desktop. 1, or 0 without output or when a copy could not be stopped.
  int StopAll();

  // ---- Desktop only (devices/desktop/) --------------------------------------------------------

  // Loads into the given device's output rather than gSoundDevice's; the handheld's slots know
  // only its one mixer.
  int Load(SoundDevice* device, const char* fileName, int copies);
  // Plays with the output's own play flags (0: once), which the handheld's mixer does not take.
  int Play(int pan, int volumePercent, uint32_t flags);

  // Each build's own state, defined by its back end.
  struct BackEnd;
  std::unique_ptr<BackEnd> backEnd;
};

extern SoundSlot* gSoundSlots;
