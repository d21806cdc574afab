#pragma once

#include <SDL_mixer.h>

#include "devices/sound_slots.h"

// Sound on the handheld: short samples in numbered slots, played on the mixer's channels, and
// one music stream. The mixer plays from its own audio thread; everything here is called from
// the main thread only.

// The mixer's output format.
inline constexpr int kMixerFrequency = 44100;
inline constexpr int kMixerOutputChannels = 2;
inline constexpr int kMixerChunkSamples = 256;
inline constexpr int kStartMusicVolume = 64;

// Sound output (global gSoundDevice): made once by start-up, released by shutdown. It holds
// nothing but the open mixer. When the audio output cannot be opened the device stays without
// sound: samples then load as nothing and music fails to play.
class SoundDevice {
 public:
  // Opens the mixer; every channel at full volume, the music at kStartMusicVolume.
  SoundDevice();
  // Closes the mixer when it was opened.
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

// One loaded sample, or none. Start-up makes kSoundSlotCount of them (gSoundSlots).
class SoundSlot {
 public:
  // The pan of Play runs from -kPanRange (left) to kPanRange (right).
  static constexpr int kPanRange = 255;

  SoundSlot() = default;
  ~SoundSlot();
  SoundSlot(const SoundSlot&) = delete;
  SoundSlot& operator=(const SoundSlot&) = delete;

  // Replaces the sample with the file's; an unreadable file (or no sound output) leaves the
  // slot empty. The copies matter only where a sample is kept in several buffers. Always 1.
  int Load(const char* fileName, int copies);
  // Plays the sample once on the first free channel at volumePercent (0..100) of full
  // volume. The channel, or -1 for an empty slot or when no channel is free. The pan is not
  // used: the handheld mixes every sample to both sides.
  int Play(int pan, int volumePercent);
  // 1 while the mixer channel plays, else 0 (also for a negative channel). Any slot answers
  // for any channel.
  int IsPlaying(int channel) const;
  // Halts every channel.
  void StopAll();

  // The loaded sample, or null.
  const Mix_Chunk* Sample() const { return sample_; }

 private:
  void FreeSample();

  Mix_Chunk* sample_ = nullptr;
};

extern SoundDevice* gSoundDevice;
extern SoundSlot* gSoundSlots;
// The current music, or null.
extern Mix_Music* gMusic;

// Frees the current music (which stops it); none is current afterwards.
void FreeCurrentMusic();
