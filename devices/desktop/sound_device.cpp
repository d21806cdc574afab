// The desktop's sound output on DirectSound.
#include "devices/desktop/sound_device_back_end.h"

#include <windows.h>
// DirectSound after windows.h.
#include <dsound.h>

#include <cstring>

#include "runtime/call_trace.h"

// Null until start-up makes the device; SoundSlot::Load without a device argument uses it.
SoundDevice* gSoundDevice = nullptr;

// Open copies the capability record byte for byte into the back end, so its size must match the
// reserved bytes.
static_assert(sizeof(DSCAPS) == SoundDevice::BackEnd::kCapabilityBytes, "capability record");

namespace {

constexpr const char* kDirectSoundLibrary = "dsound.dll";

using DirectSoundCreateFunction = HRESULT(WINAPI*)(const GUID*, IDirectSound**, IUnknown*);

// The primary buffer's format: 22050 Hz, 16-bit, stereo.
constexpr WAVEFORMATEX kPrimaryFormat = {WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};

// The reference is nulled after release, so a later call, such as the destructor's after Open,
// does nothing.
void ReleaseDirectSound(IDirectSound*& directSound) {
  if (directSound == nullptr) return;
  directSound->Release();
  directSound = nullptr;
}

}  // namespace

SoundDevice::SoundDevice() : backEnd(std::make_unique<BackEnd>()) {
  TraceCall("SoundDevice::SoundDevice");
}

SoundDevice::~SoundDevice() {
  TraceCall("SoundDevice::~SoundDevice");
  ReleaseDirectSound(backEnd->directSound);
}

// Any earlier DirectSound is released first. It returns 0 when the library, its entry point,
// creation or the cooperative level fails, and directSound is then null. If the primary buffer or
// its format fails, it returns the HRESULT and keeps directSound, but leaves capabilities unread.
int SoundDevice::Open(void* window) {
  TraceCall("SoundDevice::Open");
  IDirectSound*& directSound = backEnd->directSound;
  ReleaseDirectSound(directSound);
  if (!backEnd->directSoundLibrary.Load(kDirectSoundLibrary)) return 0;
  const auto create = reinterpret_cast<DirectSoundCreateFunction>(
      backEnd->directSoundLibrary.Find("DirectSoundCreate"));
  if (create == nullptr || FAILED(create(nullptr, &directSound, nullptr))) {
    directSound = nullptr;
    return 0;
  }
  // The priority level is what lets SetFormat change the primary buffer below.
  if (FAILED(directSound->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY))) {
    ReleaseDirectSound(directSound);
    return 0;
  }
  DSBUFFERDESC description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  HRESULT result = directSound->CreateSoundBuffer(&description, &primary, nullptr);
  if (FAILED(result)) return int(result);
  WAVEFORMATEX format = kPrimaryFormat;
  result = primary->SetFormat(&format);
  // The primary buffer is needed only to set the format, so it is released whether SetFormat
  // succeeded or not.
  primary->Release();
  if (FAILED(result)) return int(result);
  DSCAPS read = {};
  read.dwSize = sizeof read;
  // The result of GetCaps is not checked; if it fails, the zeroed record with only its size set is
  // what gets stored.
  directSound->GetCaps(&read);
  std::memcpy(backEnd->capabilities, &read, sizeof read);
  return 1;
}

// Without output this does nothing, and the result of the new cooperative level is ignored.
void SoundDevice::SetWindow(void* window) {
  IDirectSound* const directSound = backEnd->directSound;
  if (directSound != nullptr) {
    directSound->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY);
  }
}
