/*
 * Builds the sound device, slots and pack archive before each test and frees them after, and gives
 * the helpers that write WAV files, reopen the device on a chosen SDL audio driver and poll until
 * a sound has stopped.
 */
#include "sound_fixture.h"

#include <SDL.h>

#include <cstdlib>

#include "devices/commands/sound_commands.h"
#include "devices/handheld/music.h"
#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "support/media_files.h"

void SoundTest::SetUp() {
  ReopenDevice("dummy");
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gPackArchive = new PackArchive();
}

void SoundTest::TearDown() {
  FreeCurrentMusic();
  delete[] gSoundSlots;
  gSoundSlots = nullptr;
  delete gSoundDevice;
  gSoundDevice = nullptr;
  ReleasePackArchive(gPackArchive);
}

void SoundTest::ReopenDevice(const char* audioDriver) {
  delete gSoundDevice;
  gSoundDevice = nullptr;
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string kept = previous != nullptr ? previous : "";
  // The variable is set only while the device is constructed, then restored or removed, so the
  // chosen driver does not outlive this call.
  setenv("SDL_AUDIODRIVER", audioDriver, 1);
  gSoundDevice = new SoundDevice();
  if (previous != nullptr) {
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

std::string SoundTest::WriteWav(const std::string& name, int frames, int channels,
                                int frequency) {
  return scratch_.Write(name, WaveFileBytes(frames, channels, frequency));
}

bool SoundTest::WaitUntilSilent(double soundId) {
  constexpr int kPollMilliseconds = 5;
  constexpr int kPolls = 1000;
  // 1000 polls of 5 ms each: about five seconds at most.
  for (int poll = 0; poll < kPolls; ++poll) {
    if (CmdSoundPlaying(soundId) == 0) return true;
    SDL_Delay(kPollMilliseconds);
  }
  return false;
}

MixerHeld::MixerHeld() { SDL_LockAudio(); }

MixerHeld::~MixerHeld() { SDL_UnlockAudio(); }
