/*
 * Exercises the handheld sound commands: CmdLoadSound puts a sample into the slot named by a
 * double, CmdPlaySound starts it and returns channel + slot * 256 or -1, CmdSoundPlaying checks
 * such an id, and CmdStopAllSounds halts every channel but keeps the samples. LoadedSlots reads
 * gSoundSlots directly to see which slots hold a sample. MixerHeld keeps started sounds on their
 * channels for its scope, so the channel numbers in the ids can be predicted. Each test writes a
 * fresh short beep through the SoundTest fixture.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "devices/commands/sound_commands.h"
#include "devices/handheld/sound_device_back_end.h"
#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "files/pack_test_archive.h"
#include "sound_fixture.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The slots that hold a sample.
std::vector<int> LoadedSlots() {
  // Scans every slot in order, so the result comes out sorted.
  std::vector<int> loaded;
  for (int slot = 0; slot < kSoundSlotCount; ++slot)
    if (gSoundSlots[slot].backEnd->sample != nullptr) loaded.push_back(slot);
  return loaded;
}

}  // namespace

class SoundCommandsTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    beep_ = WriteWav("beep.wav", kShortFrames);
  }
  std::string beep_;
};

TEST_F(SoundCommandsTest, LoadSoundFillsTheSlotAndLargeSlotNumbersUseSlot127) {
  CmdLoadSound(beep_.c_str(), 3, 1);
  // 200.9 lands in slot 127 and 12.99 truncates to slot 12.
  CmdLoadSound(beep_.c_str(), 200.9, 1);
  CmdLoadSound(beep_.c_str(), 12.99, 0);  // truncated; the copies do not matter here
  EXPECT_EQ(LoadedSlots(), (std::vector<int>{3, 12, 127}));
}

TEST_F(SoundCommandsTest, NegativeSlotNumbersDoNothing) {
  for (double slot : {-1.0, -255.5, -1e12}) {
    CmdLoadSound(beep_.c_str(), slot, 1);
    EXPECT_EQ(CmdPlaySound(slot, 0, 1), -1) << slot;
  }
  EXPECT_TRUE(LoadedSlots().empty());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundCommandsTest, SoundIdIsTheChannelPlusTheSlotTimes256) {
  CmdLoadSound(beep_.c_str(), 3, 1);
  MixerHeld held;  // the channels stay busy
  // 3 * 256 = 768 on channel 0; the held first sound pushes the next one to channel 1.
  EXPECT_EQ(CmdPlaySound(3, 0, 1), 768);
  EXPECT_EQ(CmdPlaySound(3, 0, 1), 769);
  EXPECT_EQ(CmdPlaySound(3, 0, 0.5), 770);  // channel 2
  // A volume of 0.5 becomes 64 on the sample's scale of 128.
  EXPECT_EQ(gSoundSlots[3].backEnd->sample->volume, 64);
}

TEST_F(SoundCommandsTest, SlotsAbove127PlaySlot127) {
  CmdLoadSound(beep_.c_str(), 127, 1);
  MixerHeld held;
  // 127 * 256 = 32512, on channels 0 and 1.
  EXPECT_EQ(CmdPlaySound(200, 0, 1), 0 + 32512);
  EXPECT_EQ(CmdPlaySound(1e10, 0, 1), 1 + 32512);
}

TEST_F(SoundCommandsTest, VolumeIsHeldToZeroToOne) {
  CmdLoadSound(beep_.c_str(), 0, 1);
  struct Case {
    double volume;
    int sampleVolume;
  };
  // The volume is held to 0..1 and scaled by 128, then truncated: 0.255 gives 32.64, so 32; above
  // 1 gives 128, and negatives and NaN give 0.
  for (const Case& c : {Case{1.7, 128}, {1, 128}, {0.5, 64}, {0.255, 32}, {0, 0}, {-1, 0},
                        {kNaN, 0}}) {
    MixerHeld held;
    EXPECT_GE(CmdPlaySound(0, 0, c.volume), 0) << c.volume;
    EXPECT_EQ(gSoundSlots[0].backEnd->sample->volume, c.sampleVolume) << c.volume;
    CmdStopAllSounds();
  }
}

TEST_F(SoundCommandsTest, EveryPanPlaysTheSameOnTheHandheld) {
  CmdLoadSound(beep_.c_str(), 0, 1);
  MixerHeld held;
  for (double pan : {-5.0, -1.0, -0.3, 0.0, 0.999, 1.0, 40.0, kNaN})
    EXPECT_GE(CmdPlaySound(0, pan, 1), 0) << pan;
}

TEST_F(SoundCommandsTest, EmptySlotsAndBusyChannelsStartNothing) {
  EXPECT_EQ(CmdPlaySound(6, 0, 1), -1);
  CmdLoadSound(beep_.c_str(), 6, 1);
  MixerHeld held;
  const int channels = Mix_AllocateChannels(-1);
  // Channels are taken in order, each id being 1536 + channel, until none is free.
  for (int i = 0; i < channels; ++i) ASSERT_EQ(CmdPlaySound(6, 0, 1), i + 6 * 256);
  EXPECT_EQ(CmdPlaySound(6, 0, 1), -1);
}

TEST_F(SoundCommandsTest, SoundPlayingFollowsTheSoundUntilItEnds) {
  CmdLoadSound(beep_.c_str(), 2, 1);
  double id = -1;
  {
    MixerHeld held;
    id = CmdPlaySound(2, 0, 1);
    ASSERT_EQ(id, 512);
    EXPECT_EQ(CmdSoundPlaying(id), 1);
    // 512 + 1 names channel 1, which nothing plays.
    EXPECT_EQ(CmdSoundPlaying(id + 1), 0);  // a channel that plays nothing
  }
  // Once the hold ends, the sound runs out and its id reads as silent.
  EXPECT_TRUE(WaitUntilSilent(id));
}

TEST_F(SoundCommandsTest, SoundPlayingOfIdsNoSoundCanHaveIsZero) {
  CmdLoadSound(beep_.c_str(), 0, 1);
  MixerHeld held;
  ASSERT_EQ(CmdPlaySound(0, 0, 1), 0);  // channel 0 plays
  for (double id : {-1.0, -0.5, -256.0, 65536.0, 65536.0 * 300, 1e300})
    EXPECT_EQ(CmdSoundPlaying(id), 0) << id;
}

TEST_F(SoundCommandsTest, StopAllSoundsHaltsEverything) {
  CmdLoadSound(beep_.c_str(), 0, 1);
  CmdLoadSound(beep_.c_str(), 127, 1);
  MixerHeld held;
  const double first = CmdPlaySound(0, 0, 1);
  const double second = CmdPlaySound(127, 0, 1);
  CmdStopAllSounds();
  EXPECT_EQ(CmdSoundPlaying(first), 0);
  EXPECT_EQ(CmdSoundPlaying(second), 0);
  EXPECT_EQ(LoadedSlots(), (std::vector<int>{0, 127}));  // the samples stay
}

TEST_F(SoundCommandsTest, MissingSoundFilesAreReportedByTheLookupAndLeaveTheSlotEmpty) {
  CmdLoadSound(beep_.c_str(), 8, 1);
  const std::string missing = scratch_.File("missing.wav");
  const std::string printed = StdoutOf([&] { CmdLoadSound(missing.c_str(), 8, 1); });
  // The lookup prints the path it could not open, and slot 8, which held a sample, is left empty.
  EXPECT_NE(printed.find("can't open(2): " + missing + "\n"), std::string::npos) << printed;
  CmdLoadSound("", 9, 1);
  EXPECT_TRUE(LoadedSlots().empty());
  EXPECT_EQ(CmdPlaySound(8, 0, 1), -1);
}

TEST_F(SoundCommandsTest, SoundsLoadFromThePackArchive) {
  const std::string sample = ScratchDirectory::Read(WriteWav("packed.wav", kShortFrames, 1));
  // The archive stores the sample under the name boom.wav.
  const std::string archive = scratch_.Write("data.pak", TestPack().Add("boom.wav", sample).Build());
  SetPackArchivePaths(archive.c_str(), "");
  // Extraction goes to the scratch directory for this load; the setting is cleared straight after.
  SetPackTempDirectory(scratch_.path().string().c_str());
  StdoutOf([] { CmdLoadSound("sfx/Boom.wav", 4, 1); });  // found by its last part, any case
  SetPackTempDirectory("");
  ASSERT_EQ(LoadedSlots(), (std::vector<int>{4}));
  // Mono at the output's rate: each frame becomes two 16-bit samples.
  EXPECT_EQ(gSoundSlots[4].backEnd->sample->alen, static_cast<Uint32>(kShortFrames * 2 * 2));
  MixerHeld held;
  EXPECT_EQ(CmdPlaySound(4, 0, 1), 4 * 256);
}

TEST_F(SoundCommandsTest, WithoutSoundOutputTheCommandsDoNothing) {
  // A driver name that does not exist leaves no sound output, so every command does nothing.
  ReopenDevice("no-such-audio-driver");
  CmdLoadSound(beep_.c_str(), 1, 1);
  EXPECT_TRUE(LoadedSlots().empty());
  EXPECT_EQ(CmdPlaySound(1, 0, 1), -1);
  EXPECT_EQ(CmdSoundPlaying(256), 0);
  CmdStopAllSounds();
}
