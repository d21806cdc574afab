/*
 * Checks that a slot asked for four copies keeps only the copies DirectSound could duplicate.
 * RationedDuplicates forwards every call to the device's real interface except
 * DuplicateSoundBuffer, which it lets through a set number of times and then fails with
 * out-of-memory. The test swaps it into the back end for the load and plays, then puts the real
 * interface back.
 */
#include <gtest/gtest.h>

#include "sound_fixture.h"
#include "devices/desktop/sound_device_back_end.h"

namespace {

// DirectSound that refuses duplicates after the first few, as one out of buffers would.
class RationedDuplicates : public IDirectSound {
 public:
  RationedDuplicates(IDirectSound* real, int allowed) : real_(real), allowed_(allowed) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    return real_->QueryInterface(id, object);
  }
  // Reference counts are fixed values; the wrapper lives on the test's stack, so its lifetime
  // never depends on them.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description,
                                              LPLPDIRECTSOUNDBUFFER buffer,
                                              IUnknown* outer) override {
    return real_->CreateSoundBuffer(description, buffer, outer);
  }
  HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS capabilities) override {
    return real_->GetCaps(capabilities);
  }
  HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                                 LPLPDIRECTSOUNDBUFFER duplicate) override {
    if (allowed_ == 0) {
      *duplicate = nullptr;
      return DSERR_OUTOFMEMORY;
    }
    // Each successful duplicate uses up one allowance.
    --allowed_;
    return real_->DuplicateSoundBuffer(original, duplicate);
  }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override {
    return real_->SetCooperativeLevel(window, level);
  }
  HRESULT STDMETHODCALLTYPE Compact() override { return real_->Compact(); }
  HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD config) override {
    return real_->GetSpeakerConfig(config);
  }
  HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD config) override {
    return real_->SetSpeakerConfig(config);
  }
  HRESULT STDMETHODCALLTYPE Initialize(LPCGUID device) override {
    return real_->Initialize(device);
  }

 private:
  IDirectSound* real_;
  int allowed_;
};

TEST_F(SoundTest, ACopyThatCannotBeMadeIsNotCounted) {
  IDirectSound* real = gSoundDevice->backEnd->directSound;
  // One allowance means the original buffer plus one duplicate, which makes 2 copies.
  RationedDuplicates rationed(real, 1);
  gSoundDevice->backEnd->directSound = &rationed;
  SoundSlot& slot = gSoundSlots[8];
  ASSERT_EQ(slot.Load(LongWave("long.wav").c_str(), 4), 1);
  EXPECT_EQ(slot.backEnd->copies, 2);
  EXPECT_NE(slot.backEnd->buffers[1], nullptr);
  EXPECT_EQ(slot.backEnd->buffers[2], nullptr);
  EXPECT_EQ(slot.backEnd->buffers[3], nullptr);
  // Plays go round the copies there are.
  EXPECT_EQ(slot.Play(0, 100), 0);
  EXPECT_EQ(slot.Play(0, 100), 1);
  // With two copies, the plays alternate 0, 1, 0.
  EXPECT_EQ(slot.Play(0, 100), 0);
  EXPECT_EQ(slot.StopAll(), 1);
  gSoundDevice->backEnd->directSound = real;
}

}  // namespace
