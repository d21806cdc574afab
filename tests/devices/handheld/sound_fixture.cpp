#include "sound_fixture.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "devices/commands/sound_commands.h"
#include "devices/handheld/sound_device.h"
#include "files/pack_archive.h"

namespace {

void PutLittleEndian(std::vector<unsigned char>& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutText(std::vector<unsigned char>& bytes, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) bytes.push_back(static_cast<unsigned char>(*c));
}

}  // namespace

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
  const std::string kept = previous != nullptr ? previous : "";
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
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  std::vector<unsigned char> bytes;
  PutText(bytes, "RIFF");
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  PutText(bytes, "WAVEfmt ");
  PutLittleEndian(bytes, 16, 4);  // format chunk size
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, channels, 2);
  PutLittleEndian(bytes, frequency, 4);
  PutLittleEndian(bytes, frequency * channels * 2, 4);  // bytes per second
  PutLittleEndian(bytes, channels * 2, 2);              // bytes per frame
  PutLittleEndian(bytes, 16, 2);                        // bits per sample
  PutText(bytes, "data");
  PutLittleEndian(bytes, dataBytes, 4);
  for (int frame = 0; frame < frames; ++frame) {
    const uint16_t sample = (frame / 20) % 2 == 0 ? 8000 : static_cast<uint16_t>(-8000);
    for (int channel = 0; channel < channels; ++channel) PutLittleEndian(bytes, sample, 2);
  }
  return scratch_.Write(name, bytes);
}

bool SoundTest::WaitUntilSilent(double soundId) {
  constexpr int kPollMilliseconds = 5;
  constexpr int kPolls = 1000;
  for (int poll = 0; poll < kPolls; ++poll) {
    if (CmdSoundPlaying(soundId) == 0) return true;
    SDL_Delay(kPollMilliseconds);
  }
  return false;
}

MixerHeld::MixerHeld() { SDL_LockAudio(); }

MixerHeld::~MixerHeld() { SDL_UnlockAudio(); }
