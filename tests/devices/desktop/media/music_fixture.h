#pragma once
// The music commands with what start-up gives them (the pack context; the media lock is made
// before main), a scratch directory for music files, and the main thread's message pump that
// the music window needs.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "support/scratch_directory.h"

class MusicTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A mono WAV file of the given length in the scratch directory; its path.
  std::string WriteMusic(const std::string& name, int milliseconds);

  // Takes the main thread's messages for up to limitMs or until done() holds; whether it did.
  static bool PumpUntil(DWORD limitMs, const std::function<bool()>& done);

  // The music window's position in milliseconds.
  static LONG MusicPosition();

  ScratchDirectory scratch_;
};
