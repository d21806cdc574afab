#include "devices/handheld/sound_device_back_end.h"

#include <SDL.h>

#include "platform/gp2x_hw.h"
#include "runtime/call_trace.h"

SoundDevice* gSoundDevice = nullptr;
SoundSlot* gSoundSlots = nullptr;

// The mixer mixes every sample to both sides: the pan is not used, whatever its steps.
const int SoundSlot::kPanRange = 255;

namespace {

// The mixer's output format.
constexpr int kMixerFrequency = 44100;
constexpr int kMixerOutputChannels = 2;
constexpr int kMixerChunkSamples = 256;
constexpr int kStartMusicVolume = 64;

// Whether the mixer's output is open, as the mixer itself knows it. Once closed, the mixer
// forgets its channels but not how many it had: no channel may be asked about then.
bool MixerIsOpen() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

void FreeSample(SoundSlot::BackEnd* slot) {
  if (slot->sample == nullptr) return;
  Mix_FreeChunk(slot->sample);  // halts the channels still playing it
  slot->sample = nullptr;
}

}  // namespace

// Opens the mixer; every channel at full volume, the music at kStartMusicVolume.
SoundDevice::SoundDevice() : backEnd(std::make_unique<BackEnd>()) {
  TraceCall("SoundDevice::SoundDevice");
  gp2x::PrepareSdlEnvironment();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16LSB, kMixerOutputChannels,
                    kMixerChunkSamples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  backEnd->open = true;
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Mix_VolumeMusic(kStartMusicVolume);
}

SoundDevice::~SoundDevice() {
  TraceCall("SoundDevice::~SoundDevice");
  if (!backEnd->open) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::IsOpen() const { return backEnd->open; }

SoundSlot::SoundSlot() : backEnd(std::make_unique<BackEnd>()) {}

SoundSlot::~SoundSlot() { FreeSample(backEnd.get()); }

// The copies matter only where a sample is kept in several buffers.
int SoundSlot::Load(const char* fileName, int /*copies*/) {
  FreeSample(backEnd.get());
  // Without output the mixer refuses every sample; the file is not even opened then.
  if (!MixerIsOpen()) return 1;
  SDL_RWops* stream = SDL_RWFromFile(fileName, "rb");
  // The loader closes the stream.
  if (stream != nullptr) backEnd->sample = Mix_LoadWAV_RW(stream, 1);
  return 1;
}

// Plays on the first free channel of the mixer.
int SoundSlot::Play(int /*pan*/, int volumePercent) {
  Mix_Chunk* const sample = backEnd->sample;
  if (sample == nullptr || !MixerIsOpen()) return -1;
  Mix_VolumeChunk(sample, volumePercent * MIX_MAX_VOLUME / 100);
  return Mix_PlayChannel(-1, sample, 0);
}

// Any slot answers for any channel.
int SoundSlot::IsPlaying(int channel) const {
  if (channel < 0) return 0;  // the mixer would read -1 as "any channel"
  if (!MixerIsOpen()) return 0;
  return Mix_Playing(channel) != 0 ? 1 : 0;
}

// Halts every channel, whichever slot played on it.
int SoundSlot::StopAll() {
  if (!MixerIsOpen()) return 0;
  Mix_HaltChannel(-1);
  return 1;
}
