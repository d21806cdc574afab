/*
 * Checks the handheld sound back end on SDL_mixer: the output format and volumes the device opens
 * with, how sound slots load WAV samples, play them on mixer channels at a percentage volume,
 * report and stop playback, and how each of these behaves once the device is closed or never
 * opened. MixerHeld freezes the audio thread, so a sample of a few milliseconds cannot end in the
 * middle of a check.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "devices/handheld/sound_device_back_end.h"
#include "sound_fixture.h"

TEST_F(SoundTest, DeviceOpensStereoSixteenBitOutputAtFullChannelAndHalfMusicVolume) {
  ASSERT_TRUE(gSoundDevice->IsOpen());
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_QuerySpec returns nonzero only while the mixer is open, so this also proves the device
  // opened it.
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(frequency, 44100);
  EXPECT_EQ(format, AUDIO_S16LSB);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);  // the average of all channels
  // 64 is half of MIX_MAX_VOLUME, which is 128.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(SoundTest, ClosingTheDeviceClosesTheMixerAndSilencesTheSlots) {
  SoundSlot& slot = gSoundSlots[0];
  slot.Load(WriteWav("beep.wav", kShortFrames).c_str(), 1);
  ASSERT_NE(slot.backEnd->sample, nullptr);
  // The device closes the mixer while the slot still holds its sample; TearDown later deletes the
  // null pointer, which does nothing.
  delete gSoundDevice;
  gSoundDevice = nullptr;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
  // The closed mixer has no channels left to ask about; the slot is freed after it.
  EXPECT_EQ(slot.Play(0, 100), -1);
  EXPECT_EQ(slot.IsPlaying(0), 0);
  // With no mixer to halt StopAll answers 0, where a real halt answers 1.
  EXPECT_EQ(slot.StopAll(), 0);
}

TEST_F(SoundTest, SlotPlaysItsSampleOnAFreeChannelUntilItEnds) {
  SoundSlot& slot = gSoundSlots[5];
  EXPECT_EQ(slot.Load(WriteWav("beep.wav", kShortFrames).c_str(), 1), 1);
  ASSERT_NE(slot.backEnd->sample, nullptr);
  int channel = -1;
  {
    // Held so the short sample cannot finish between Play and the two IsPlaying checks.
    MixerHeld held;
    channel = slot.Play(0, 100);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(slot.IsPlaying(channel), 1);
    EXPECT_EQ(gSoundSlots[200].IsPlaying(channel), 1);  // any slot answers for the mixer
  }
  // Released first so the sample can play out; the id is the channel plus 5 × 256, with 5 the
  // index of the slot that played, and the wait gives up after about five seconds.
  EXPECT_TRUE(WaitUntilSilent(channel + 5 * 256));
  EXPECT_EQ(slot.IsPlaying(channel), 0);
}

TEST_F(SoundTest, SampleVolumeIsThePercentageOfFullVolumeRoundedDown) {
  SoundSlot& slot = gSoundSlots[0];
  slot.Load(WriteWav("beep.wav", kShortFrames).c_str(), 1);
  MixerHeld held;
  // The volume is 128 × percent / 100 rounded down: 33 gives 4224 / 100 = 42.24, so 42, and 1
  // gives 1.28, so 1.
  for (const auto& [percent, volume] : {std::pair{100, 128}, {50, 64}, {33, 42}, {1, 1}, {0, 0}}) {
    slot.Play(0, percent);
    EXPECT_EQ(slot.backEnd->sample->volume, volume) << percent << " percent";
    // Stopping between cases frees the channel for the next Play.
    slot.StopAll();
  }
}

TEST_F(SoundTest, NegativeChannelsAreNotPlaying) {
  SoundSlot& slot = gSoundSlots[0];
  slot.Load(WriteWav("beep.wav", kShortFrames).c_str(), 1);
  MixerHeld held;
  ASSERT_GE(slot.Play(0, 100), 0);
  EXPECT_EQ(slot.IsPlaying(-1), 0);  // the mixer's own reading: "is any channel playing"
  // Any negative channel is refused, not only the mixer's -1.
  EXPECT_EQ(slot.IsPlaying(-7), 0);
}

TEST_F(SoundTest, StopAllHaltsEveryChannelOfEverySlot) {
  gSoundSlots[1].Load(WriteWav("one.wav", kShortFrames).c_str(), 1);
  gSoundSlots[2].Load(WriteWav("two.wav", kShortFrames).c_str(), 1);
  MixerHeld held;
  const int first = gSoundSlots[1].Play(0, 100);
  const int second = gSoundSlots[2].Play(0, 100);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // Asked through slot 200, which never loaded anything, the halt still reaches the channels of
  // slots 1 and 2.
  EXPECT_EQ(gSoundSlots[200].StopAll(), 1);
  EXPECT_EQ(Mix_Playing(first), 0);
  EXPECT_EQ(Mix_Playing(second), 0);
}

TEST_F(SoundTest, UnreadableFilesLeaveTheSlotEmptyAndStillReportOne) {
  const std::string notWav = scratch_.Write("noise.wav", std::string(300, 'x'));
  // Only the 12-byte RIFF header, with nothing after it.
  const std::string truncated = scratch_.Write("cut.wav", std::string("RIFF\x10\0\0\0WAVE", 12));
  for (const std::string& file : {scratch_.File("missing.wav"), notWav, truncated,
                                  scratch_.path().string(), std::string()}) {
    SoundSlot& slot = gSoundSlots[3];
    // Load answers 1 whatever happens; only the null sample and Play's -1 show the failure.
    EXPECT_EQ(slot.Load(file.c_str(), 1), 1) << file;
    EXPECT_EQ(slot.backEnd->sample, nullptr) << file;
    EXPECT_EQ(slot.Play(0, 100), -1) << file;
  }
}

TEST_F(SoundTest, LoadingReplacesTheSampleAndAFailedLoadEmptiesTheSlot) {
  SoundSlot& slot = gSoundSlots[9];
  slot.Load(WriteWav("long.wav", 4 * kShortFrames).c_str(), 1);
  ASSERT_NE(slot.backEnd->sample, nullptr);
  {
    MixerHeld held;
    ASSERT_GE(slot.Play(0, 100), 0);  // freed while it plays
    // Replaced under the lock, while the long sample is still on its channel.
    slot.Load(WriteWav("mono.wav", kShortFrames, 1, 22050).c_str(), 1);
  }
  ASSERT_NE(slot.backEnd->sample, nullptr);
  // Converted to the output's format: 22050 Hz mono doubles in rate and channels.
  EXPECT_EQ(slot.backEnd->sample->alen, static_cast<Uint32>(kShortFrames * 2 * 2 * 2));
  // A failed load frees the previous sample rather than keeping it.
  slot.Load(scratch_.File("missing.wav").c_str(), 1);
  EXPECT_EQ(slot.backEnd->sample, nullptr);
}

TEST_F(SoundTest, WithoutSoundOutputNothingLoadsOrPlays) {
  // An unknown driver name keeps SDL from opening any output, so the new device reports itself
  // closed.
  ReopenDevice("no-such-audio-driver");
  ASSERT_FALSE(gSoundDevice->IsOpen());
  SoundSlot& slot = gSoundSlots[4];
  // Load still answers 1 but keeps no sample.
  EXPECT_EQ(slot.Load(WriteWav("beep.wav", kShortFrames).c_str(), 1), 1);
  EXPECT_EQ(slot.backEnd->sample, nullptr);
  EXPECT_EQ(slot.Play(0, 100), -1);
  EXPECT_EQ(slot.IsPlaying(0), 0);
  EXPECT_EQ(slot.StopAll(), 0);
}
