// The desktop's sound slots: a sample in a DirectSound buffer and its duplicates.
#include <windows.h>
// DirectSound after windows.h.
#include <dsound.h>

#include <algorithm>
#include <string>

#include "devices/desktop/sound_device_back_end.h"
#include "devices/desktop/wave_file.h"

SoundSlot* gSoundSlots = nullptr;

// In hundredths of a decibel taken from the other side.
const int SoundSlot::kPanRange = 10000;

namespace {

constexpr int kSilentVolume = DSBVOLUME_MIN;  // -10000: hundredths of a decibel
constexpr int kVolumeStepPerPercent = 100;

bool IsPlayingStatus(IDirectSoundBuffer* buffer, DWORD* status) {
  if (FAILED(buffer->GetStatus(status))) *status = 0;
  return (*status & DSBSTATUS_PLAYING) != 0;
}

bool StopAndRewind(IDirectSoundBuffer* buffer) {
  return SUCCEEDED(buffer->Stop()) && SUCCEEDED(buffer->SetCurrentPosition(0));
}

// The file name with the system's folder separators.
std::string WindowsPath(const char* fileName) {
  std::string path(fileName);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool HasOutput(const SoundSlot::BackEnd& slot) {
  return slot.device != nullptr && slot.device->backEnd->directSound != nullptr &&
         slot.copies > 0;
}

void ReleaseBuffers(SoundSlot* slot) {
  SoundSlot::BackEnd& own = *slot->backEnd;
  if (HasOutput(own)) slot->StopAll();
  for (IDirectSoundBuffer*& buffer : own.buffers) {
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
  }
  own.copies = 0;
  own.lastIndex = 0;
}

// Reads the wave file into a new buffer 0 of the slot's device. false when it cannot.
bool LoadWavIntoBuffer(SoundSlot::BackEnd* slot, const char* fileName) {
  const HANDLE file = CreateFileA(WindowsPath(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  IDirectSoundBuffer*& buffer = slot->buffers[0];
  WaveLayout layout = {};
  bool loaded = ReadWaveHeaders(file, &layout);
  if (loaded) {
    buffer = CreateWaveBuffer(slot->device->backEnd->directSound, layout);
    if (buffer == nullptr) slot->device = nullptr;
    loaded = buffer != nullptr && FillWaveBuffer(buffer, file, layout.dataBytes);
  }
  CloseHandle(file);
  if (!loaded && buffer != nullptr) {
    buffer->Release();
    buffer = nullptr;
  }
  return loaded;
}

// The copy to play next: the copy of the last play while it is free, else the next copy, cut
// and restarted when it plays too. Restored when its memory was lost; null when none.
IDirectSoundBuffer* FindFreeBuffer(SoundSlot::BackEnd* slot) {
  DWORD status = 0;
  if (IsPlayingStatus(slot->buffers[slot->lastIndex], &status)) {
    if (slot->copies < 2) return nullptr;
    slot->lastIndex = (slot->lastIndex + 1) % slot->copies;
    if (IsPlayingStatus(slot->buffers[slot->lastIndex], &status)) {
      StopAndRewind(slot->buffers[slot->lastIndex]);
    }
  }
  IDirectSoundBuffer* buffer = slot->buffers[slot->lastIndex];
  if ((status & DSBSTATUS_BUFFERLOST) != 0 && FAILED(buffer->Restore())) return nullptr;
  return buffer;
}

}  // namespace

SoundSlot::SoundSlot() : backEnd(std::make_unique<BackEnd>()) {}

SoundSlot::~SoundSlot() { ReleaseBuffers(this); }

int SoundSlot::Load(const char* fileName, int copies) {
  return Load(gSoundDevice, fileName, copies);
}

// Loads copies (held to 1..4) buffers, fewer when DirectSound cannot duplicate the first that
// often. The buffers loaded before are released first.
int SoundSlot::Load(SoundDevice* device, const char* fileName, int wantedCopies) {
  ReleaseBuffers(this);
  BackEnd& own = *backEnd;
  own.device = device;
  wantedCopies = std::clamp(wantedCopies, 1, BackEnd::kMaxCopies);
  if (device == nullptr || device->backEnd->directSound == nullptr) return 0;
  if (!LoadWavIntoBuffer(&own, fileName)) return 0;
  own.copies = 1;
  // A duplicate shares the sample data; one that DirectSound refuses is not counted.
  for (int copy = 1; copy < wantedCopies; ++copy) {
    IDirectSoundBuffer*& duplicate = own.buffers[own.copies];
    if (SUCCEEDED(device->backEnd->directSound->DuplicateSoundBuffer(own.buffers[0],
                                                                     &duplicate)) &&
        duplicate != nullptr) {
      ++own.copies;
    } else {
      duplicate = nullptr;
    }
  }
  return 1;
}

int SoundSlot::Play(int pan, int volumePercent) { return Play(pan, volumePercent, 0); }

// A single copy that still plays gives -1.
int SoundSlot::Play(int pan, int volumePercent, uint32_t flags) {
  if (!HasOutput(*backEnd)) return -1;
  IDirectSoundBuffer* buffer = FindFreeBuffer(backEnd.get());
  if (buffer == nullptr) return -1;
  buffer->SetVolume(volumePercent * kVolumeStepPerPercent + kSilentVolume);
  buffer->SetPan(pan);
  if (FAILED(buffer->Play(0, 0, flags))) return -1;
  return backEnd->lastIndex;
}

int SoundSlot::IsPlaying(int copy) const {
  if (copy < 0 || copy >= backEnd->copies) return 0;
  DWORD status = 0;
  return IsPlayingStatus(backEnd->buffers[copy], &status) ? 1 : 0;
}

// Stops every copy and winds it back to its start.
int SoundSlot::StopAll() {
  if (!HasOutput(*backEnd)) return 0;
  for (int copy = 0; copy < backEnd->copies; ++copy) {
    if (!StopAndRewind(backEnd->buffers[copy])) return 0;
  }
  return 1;
}
