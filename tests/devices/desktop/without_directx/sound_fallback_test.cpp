/*
 * With DirectSound absent, opens the sound device and runs load, play, query and stop commands on
 * a valid wave file: Open returns 0, slot 5 gets no copies and play returns -1. The globals the
 * commands use are created here and freed at the end in reverse order.
 */
#include <gtest/gtest.h>

#include "devices/commands/sound_commands.h"
#include "files/pack_archive.h"
#include "support/scratch_directory.h"
#include "test_window.h"
#include "wave_files.h"
#include "devices/desktop/sound_device_back_end.h"

namespace {

TEST(FallbackSoundTest, WithoutDirectSoundNothingLoadsOrPlays) {
  // The window only supplies the handle passed to Open and SetWindow.
  TestWindow window;
  ScratchDirectory scratch;
  const std::string wave = scratch.Write("beep.wav", WaveFileBytes({}));
  gSoundDevice = new SoundDevice();
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gPackArchive = new PackArchive();
  EXPECT_EQ(gSoundDevice->Open(window.handle()), 0);
  EXPECT_EQ(gSoundDevice->backEnd->directSound, nullptr);
  gSoundDevice->SetWindow(window.handle());
  CmdLoadSound(wave.c_str(), 5, 2);
  // The command reports nothing, so the empty slot is checked directly, and a direct Load returns
  // 0 as well.
  EXPECT_EQ(gSoundSlots[5].backEnd->copies, 0);
  EXPECT_EQ(gSoundSlots[5].Load(wave.c_str(), 2), 0);
  // With nothing loaded, play answers -1 and no sound counts as playing.
  EXPECT_EQ(CmdPlaySound(5, 0, 1), -1);
  EXPECT_EQ(CmdSoundPlaying(5 * 256), 0);
  EXPECT_EQ(gSoundSlots[5].StopAll(), 0);
  CmdStopAllSounds();
  ReleasePackArchive(gPackArchive);
  delete[] gSoundSlots;
  gSoundSlots = nullptr;
  delete gSoundDevice;
  gSoundDevice = nullptr;
}

}  // namespace
