#pragma once
// The sound device, the 256 sound slots and the pack context as start-up makes them, on
// SDL's dummy audio output (no sound card needed), with a scratch directory for sample files.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch_directory.h"

class SoundTest : public testing::Test {
 protected:
  // The dummy driver plays in real time: this many frames last about 9 ms.
  static constexpr int kShortFrames = 400;

  void SetUp() override;
  void TearDown() override;

  // Replaces the device with one opened on the named SDL audio driver.
  void ReopenDevice(const char* audioDriver);

  // A 16-bit PCM WAV file of a square wave in the scratch directory; its path.
  std::string WriteWav(const std::string& name, int frames, int channels = 2,
                       int frequency = 44100);

  // Waits (a few seconds at most) until the sound of that id has stopped; whether it did.
  static bool WaitUntilSilent(double soundId);

  ScratchDirectory scratch_;
};

// While it lives, the mixer's audio thread stands still, so nothing that plays can finish.
class MixerHeld {
 public:
  MixerHeld();
  ~MixerHeld();
  MixerHeld(const MixerHeld&) = delete;
  MixerHeld& operator=(const MixerHeld&) = delete;
};

// Runs the call and gives what it printed on standard output.
template <typename Call>
std::string StdoutOf(Call call) {
  testing::internal::CaptureStdout();
  call();
  return testing::internal::GetCapturedStdout();
}
