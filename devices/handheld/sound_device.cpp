#include "devices/handheld/sound_device.h"

#include <SDL.h>

#include "platform/gp2x_hw.h"
#include "runtime/call_trace.h"

SoundDevice* gSoundDevice = nullptr;
SoundSlot* gSoundSlots = nullptr;
Mix_Music* gMusic = nullptr;

namespace {

// Whether the mixer's output is open, as the mixer itself knows it. Once closed, the mixer
// forgets its channels but not how many it had: no channel may be asked about then.
bool MixerIsOpen() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

}  // namespace

SoundDevice::SoundDevice() {
  TraceCall("SoundDevice::SoundDevice");
  gp2x::PrepareSdlEnvironment();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16LSB, kMixerOutputChannels,
                    kMixerChunkSamples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Mix_VolumeMusic(kStartMusicVolume);
}

SoundDevice::~SoundDevice() {
  TraceCall("SoundDevice::~SoundDevice");
  if (!open_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundSlot::~SoundSlot() { FreeSample(); }

void SoundSlot::FreeSample() {
  if (sample_ == nullptr) return;
  Mix_FreeChunk(sample_);  // halts the channels still playing it
  sample_ = nullptr;
}

int SoundSlot::Load(const char* fileName, int /*copies*/) {
  FreeSample();
  // Without output the mixer refuses every sample; the file is not even opened then.
  if (!MixerIsOpen()) return 1;
  SDL_RWops* stream = SDL_RWFromFile(fileName, "rb");
  if (stream != nullptr) sample_ = Mix_LoadWAV_RW(stream, 1);  // the loader closes the stream
  return 1;
}

int SoundSlot::Play(int /*pan*/, int volumePercent) {
  if (sample_ == nullptr || !MixerIsOpen()) return -1;
  Mix_VolumeChunk(sample_, volumePercent * MIX_MAX_VOLUME / 100);
  return Mix_PlayChannel(-1, sample_, 0);
}

int SoundSlot::IsPlaying(int channel) const {
  if (channel < 0) return 0;  // the mixer would read -1 as "any channel"
  if (!MixerIsOpen()) return 0;
  return Mix_Playing(channel) != 0 ? 1 : 0;
}

void SoundSlot::StopAll() {
  if (MixerIsOpen()) Mix_HaltChannel(-1);
}

void FreeCurrentMusic() {
  if (gMusic == nullptr) return;
  TraceCall("FreeCurrentMusic");
  Mix_FreeMusic(gMusic);  // stops it first when it plays
  gMusic = nullptr;
}
