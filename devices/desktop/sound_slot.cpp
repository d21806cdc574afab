// The desktop's sound slots: a sample in a DirectSound buffer and its duplicates.
#include <windows.h>
// DirectSound after windows.h.
#include <dsound.h>

#include <algorithm>
#include <string>

#include "devices/desktop/sound_device.h"
#include "devices/desktop/wave_file.h"

SoundSlot* gSoundSlots = nullptr;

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

}  // namespace

SoundSlot::~SoundSlot() { ReleaseBuffers(); }

bool SoundSlot::HasOutput() const {
  return device != nullptr && device->directSound != nullptr && copies > 0;
}

void SoundSlot::ReleaseBuffers() {
  if (HasOutput()) StopAll();
  for (IDirectSoundBuffer*& buffer : buffers) {
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
  }
  copies = 0;
  lastIndex = 0;
}

int SoundSlot::Load(SoundDevice* newDevice, const char* fileName, int wantedCopies) {
  ReleaseBuffers();
  device = newDevice;
  wantedCopies = std::clamp(wantedCopies, 1, kMaxCopies);
  if (device == nullptr || device->directSound == nullptr) return 0;
  if (!LoadWaveIntoBuffer(fileName)) return 0;
  copies = 1;
  // A duplicate shares the sample data; one that DirectSound refuses is not counted.
  for (int copy = 1; copy < wantedCopies; ++copy) {
    if (SUCCEEDED(device->directSound->DuplicateSoundBuffer(buffers[0], &buffers[copies])) &&
        buffers[copies] != nullptr) {
      ++copies;
    } else {
      buffers[copies] = nullptr;
    }
  }
  return 1;
}

bool SoundSlot::LoadWaveIntoBuffer(const char* fileName) {
  const HANDLE file = CreateFileA(WindowsPath(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  WaveLayout layout = {};
  bool loaded = ReadWaveHeaders(file, &layout);
  if (loaded) {
    buffers[0] = CreateWaveBuffer(device->directSound, layout);
    if (buffers[0] == nullptr) device = nullptr;
    loaded = buffers[0] != nullptr && FillWaveBuffer(buffers[0], file, layout.dataBytes);
  }
  CloseHandle(file);
  if (!loaded && buffers[0] != nullptr) {
    buffers[0]->Release();
    buffers[0] = nullptr;
  }
  return loaded;
}

IDirectSoundBuffer* SoundSlot::FindFreeBuffer() {
  DWORD status = 0;
  if (IsPlayingStatus(buffers[lastIndex], &status)) {
    if (copies < 2) return nullptr;
    lastIndex = (lastIndex + 1) % copies;
    if (IsPlayingStatus(buffers[lastIndex], &status)) StopAndRewind(buffers[lastIndex]);
  }
  IDirectSoundBuffer* buffer = buffers[lastIndex];
  if ((status & DSBSTATUS_BUFFERLOST) != 0 && FAILED(buffer->Restore())) return nullptr;
  return buffer;
}

int SoundSlot::Play(int pan, int volumePercent, uint32_t flags) {
  if (!HasOutput()) return -1;
  IDirectSoundBuffer* buffer = FindFreeBuffer();
  if (buffer == nullptr) return -1;
  buffer->SetVolume(volumePercent * kVolumeStepPerPercent + kSilentVolume);
  buffer->SetPan(pan);
  if (FAILED(buffer->Play(0, 0, flags))) return -1;
  return lastIndex;
}

int SoundSlot::IsPlaying(int copy) const {
  if (copy < 0 || copy >= copies) return 0;
  DWORD status = 0;
  return IsPlayingStatus(buffers[copy], &status) ? 1 : 0;
}

int SoundSlot::StopAll() {
  if (!HasOutput()) return 0;
  for (int copy = 0; copy < copies; ++copy) {
    if (!StopAndRewind(buffers[copy])) return 0;
  }
  return 1;
}
