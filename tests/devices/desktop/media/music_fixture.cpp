/*
 * Sets up the music tests. Each test gets a fresh pack archive in the global slot, and the music
 * is stopped before that archive is released, because packed music can still be playing from a
 * file unpacked through it. Music files are written as mono WAV files in the scratch directory.
 */
#include "music_fixture.h"

#include "devices/commands/sound_commands.h"
#include "files/pack_archive.h"
#include "support/media_files.h"
#include "devices/desktop/mci_window.h"
#include "devices/desktop/music.h"

namespace {
constexpr int kMusicFrequency = 22050;
}  // namespace

void MusicTest::SetUp() { gPackArchive = new PackArchive(); }

void MusicTest::TearDown() {
  CmdStopMusic();
  ReleasePackArchive(gPackArchive);
}

std::string MusicTest::WriteMusic(const std::string& name, int milliseconds) {
  // The sample count is frequency times length: 1500 ms at 22050 Hz gives 33075 samples.
  return scratch_.Write(name, WaveFileBytes(kMusicFrequency * milliseconds / 1000, 1,
                                            kMusicFrequency));
}

bool MusicTest::PumpUntil(DWORD limitMs, const std::function<bool()>& done) {
  const DWORD started = GetTickCount();
  // The unsigned subtraction still measures elapsed time correctly when the tick count wraps.
  while (GetTickCount() - started < limitMs) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (done()) return true;
    Sleep(5);
  }
  // One last check after time runs out, so a condition that became true during the final sleep
  // still counts.
  return done();
}

LONG MusicTest::MusicPosition() { return mci_window::Position(CurrentMusicWindow()); }
