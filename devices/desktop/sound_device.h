#pragma once
// Sound on the desktop, with the operations of the handheld's sound device under the same
// names (see devices/sound_device.h): short samples in 256 slots, each a DirectSound buffer
// and up to three duplicates of it that share its sample data, so that a sample can overlap
// itself. DirectSound's library is loaded when the device opens: a system without it runs
// silent, its slots loading nothing and its plays starting nothing.
#include <cstdint>

#include "devices/sound_slots.h"
#include "devices/desktop/system_library.h"

struct IDirectSound;
struct IDirectSoundBuffer;

// Sound output (global gSoundDevice): made once by start-up, released by shutdown, after the
// slots.
class SoundDevice {
 public:
  static constexpr int kCapabilityBytes = 96;

  SoundDevice();
  // Releases DirectSound.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Opens DirectSound on the window at priority level, with a primary buffer of 22050 Hz
  // 16-bit stereo. 1; 0 without DirectSound or its priority level (the device then has no
  // output); DirectSound's (negative) error when the primary buffer cannot be made or take
  // that format (the output is kept).
  int Open(void* window);
  // The output follows the window after the screen window was replaced.
  void SetWindow(void* window);

  // ---- State, in this order ------------------------------------------------------------------

  IDirectSound* directSound = nullptr;       // null: no output
  uint8_t capabilities[kCapabilityBytes] = {};  // DirectSound's capability record
  SystemLibrary directSoundLibrary;
};

extern SoundDevice* gSoundDevice;

// One loaded sample in up to kMaxCopies buffers, or none. Start-up makes kSoundSlotCount of
// them (gSoundSlots).
class SoundSlot {
 public:
  // The pan of Play runs from -kPanRange (left) to kPanRange (right), in hundredths of a
  // decibel taken from the other side.
  static constexpr int kPanRange = 10000;
  static constexpr int kMaxCopies = 4;

  SoundSlot() = default;
  // Stops the copies and releases the buffers.
  ~SoundSlot();
  SoundSlot(const SoundSlot&) = delete;
  SoundSlot& operator=(const SoundSlot&) = delete;

  // Loads the wave file into the device's buffers: copies (held to 1..4) buffers of it, fewer
  // when DirectSound cannot duplicate it that often. The buffers loaded before are released
  // first. 1, or 0 when the device has no output or the file is unreadable or unsupported.
  int Load(SoundDevice* device, const char* fileName, int copies);
  // The same into gSoundDevice.
  int Load(const char* fileName, int copies) { return Load(gSoundDevice, fileName, copies); }
  // Plays a free copy from where it stands, at volumePercent (0..100) and the pan, with
  // DirectSound's play flags (0: once). While the copy of the last play still plays the next
  // copy is taken, cut and restarted when it plays too; a single copy that plays gives -1. The
  // copy's index, or -1 when nothing was started.
  int Play(int pan, int volumePercent, uint32_t flags = 0);
  // 1 while the copy plays.
  int IsPlaying(int copy) const;
  // Stops every copy and winds it back to its start. 1, or 0 without buffers or on the first
  // copy that fails.
  int StopAll();

  // ---- State, in this order ------------------------------------------------------------------

  int32_t copies = 0;     // usable buffers, 0..kMaxCopies
  int32_t lastIndex = 0;  // the copy of the last play
  SoundDevice* device = nullptr;
  IDirectSoundBuffer* buffers[kMaxCopies] = {};  // 0 the loaded one, then its duplicates

 private:
  bool HasOutput() const;
  // Reads the wave file into a new buffer 0. false when it cannot.
  bool LoadWaveIntoBuffer(const char* fileName);
  // The copy to play next (see Play), restored when its memory was lost; null when none.
  IDirectSoundBuffer* FindFreeBuffer();
  void ReleaseBuffers();
};

extern SoundSlot* gSoundSlots;
