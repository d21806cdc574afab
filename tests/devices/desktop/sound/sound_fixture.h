#pragma once
// The sound device and the 256 slots as start-up makes them, opened on a test window, with a
// scratch directory for wave files and the pack context the load command resolves names in.
#include <gtest/gtest.h>

#include <windows.h>
// DirectSound after windows.h.
#include <dsound.h>

#include <string>

#include "support/scratch_directory.h"
#include "test_window.h"
#include "wave_files.h"

class SoundTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the wave file into the scratch directory; its path.
  std::string Wave(const std::string& name, const WaveFileSpec& spec = {}) {
    return scratch_.Write(name, WaveFileBytes(spec));
  }
  // A sample long enough to be playing still when a test looks (5 s; Wine may play it faster).
  std::string LongWave(const std::string& name) {
    WaveFileSpec spec;
    spec.frames = 5 * spec.sampleRate;
    return Wave(name, spec);
  }

  static LONG VolumeOf(IDirectSoundBuffer* buffer);
  static LONG PanOf(IDirectSoundBuffer* buffer);

  TestWindow window_;
  ScratchDirectory scratch_;
};
