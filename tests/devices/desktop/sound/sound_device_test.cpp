/*
 * Drives the sound device and slots through DirectSound. The tests cover loading wave files of
 * several layouts, how many buffer copies a slot keeps, how plays cycle through those copies,
 * volume and pan reaching the buffers, the sound commands, and what a reload releases. Each test
 * uses its own slot from the fixture's global array and reads results back from the buffers held
 * by the slot's back end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "devices/commands/sound_commands.h"
#include "sound_fixture.h"
#include "devices/desktop/sound_device_back_end.h"

namespace {

// The record holds what DirectSound tells of the device, not merely the size the request
// carries: the fields that do not change while the device is open are the device's.
TEST_F(SoundTest, OpeningKeepsTheDevicesCapabilities) {
  DSCAPS told = {};
  // DirectSound requires dwSize to be set before GetCaps fills the structure.
  told.dwSize = sizeof told;
  ASSERT_EQ(gSoundDevice->backEnd->directSound->GetCaps(&told), DS_OK);
  // A non-zero rate ensures the comparisons below are not between two empty records.
  ASSERT_NE(told.dwMaxSecondarySampleRate, 0u);
  DSCAPS kept = {};
  std::memcpy(&kept, gSoundDevice->backEnd->capabilities, sizeof kept);
  EXPECT_EQ(kept.dwSize, sizeof(DSCAPS));
  EXPECT_EQ(kept.dwFlags, told.dwFlags);
  EXPECT_EQ(kept.dwMinSecondarySampleRate, told.dwMinSecondarySampleRate);
  EXPECT_EQ(kept.dwMaxSecondarySampleRate, told.dwMaxSecondarySampleRate);
  EXPECT_EQ(kept.dwPrimaryBuffers, told.dwPrimaryBuffers);
  EXPECT_EQ(kept.dwMaxHwMixingAllBuffers, told.dwMaxHwMixingAllBuffers);
}

TEST_F(SoundTest, AnotherWindowTakesTheSound) {
  TestWindow another;
  // After SetWindow moves the device to a new window, a load must still work.
  gSoundDevice->SetWindow(another.handle());
  EXPECT_EQ(gSoundSlots[0].Load(Wave("a.wav").c_str(), 1), 1);
}

TEST_F(SoundTest, WaveFilesTheLoaderTakesAndRefuses) {
  WaveFileSpec stereo;
  stereo.channels = 2;
  WaveFileSpec eightBit;
  eightBit.bitsPerSample = 8;
  eightBit.sampleRate = 11025;
  WaveFileSpec withFact;
  withFact.factChunk = true;
  WaveFileSpec longFormat;  // the 14 skipped bytes run into the data chunk's header
  longFormat.formatChunkBytes = 18;
  WaveFileSpec cut;
  // The file declares one more data byte than it holds.
  cut.missingDataBytes = 1;
  WaveFileSpec noData;
  // The data chunk's tag is replaced, so the file has no data chunk.
  noData.dataTag = "list";
  WaveFileSpec empty;
  empty.frames = 0;
  struct {
    const char* name;
    WaveFileSpec spec;
    int loaded;
  } const cases[] = {
      {"mono.wav", {}, 1},         {"stereo.wav", stereo, 1},   {"eight.wav", eightBit, 1},
      {"fact.wav", withFact, 1},   {"long.wav", longFormat, 0}, {"cut.wav", cut, 0},
      {"list.wav", noData, 0},     {"empty.wav", empty, 0},
  };
  // Slot 1 is reused for every case: a failed load leaves no copies and no buffer, and Play gives
  // copy 0 only after a good load.
  for (const auto& c : cases) {
    SoundSlot& slot = gSoundSlots[1];
    EXPECT_EQ(slot.Load(Wave(c.name, c.spec).c_str(), 1), c.loaded) << c.name;
    EXPECT_EQ(slot.backEnd->copies, c.loaded) << c.name;
    EXPECT_EQ(slot.backEnd->buffers[0] != nullptr, c.loaded == 1) << c.name;
    EXPECT_EQ(slot.Play(0, 100) == 0, c.loaded == 1) << c.name;
  }
  EXPECT_EQ(gSoundSlots[1].Load(scratch_.File("missing.wav").c_str(), 1), 0);
  EXPECT_EQ(gSoundSlots[1].Load(scratch_.File("").c_str(), 1), 0);  // a folder
  const std::string header = Wave("short.wav").substr(0, 30);
  // Only the first 30 bytes of a valid file are kept.
  EXPECT_EQ(gSoundSlots[1].Load(scratch_.Write("header.wav", header).c_str(), 1), 0);
}

TEST_F(SoundTest, CopiesAreHeldToOneToFour) {
  const std::string wave = Wave("a.wav");
  struct {
    int asked;
    int kept;
  } const cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}, {4, 4}, {9, 4}};
  for (const auto& c : cases) {
    SoundSlot& slot = gSoundSlots[2];
    ASSERT_EQ(slot.Load(wave.c_str(), c.asked), 1) << c.asked;
    EXPECT_EQ(slot.backEnd->copies, c.kept) << c.asked;
    for (int copy = 0; copy < SoundSlot::BackEnd::kMaxCopies; ++copy) {
      EXPECT_EQ(slot.backEnd->buffers[copy] != nullptr, copy < c.kept) << c.asked << " " << copy;
    }
  }
}

TEST_F(SoundTest, ASoundsCopiesPlayAtOnce) {
  SoundSlot& slot = gSoundSlots[3];
  ASSERT_EQ(slot.Load(LongWave("long.wav").c_str(), 4), 1);
  // Each play takes the next free copy, so four plays return 0 to 3.
  for (int play = 0; play < 4; ++play) EXPECT_EQ(slot.Play(0, 100), play);
  for (int copy = 0; copy < 4; ++copy) EXPECT_EQ(slot.IsPlaying(copy), 1) << copy;
  // The fifth play cuts the copy after the last one used and starts it again.
  DWORD before = 0;
  DWORD ignored = 0;
  // The wait lets copy 0 advance, so its restart shows as a smaller position.
  Sleep(50);
  slot.backEnd->buffers[0]->GetCurrentPosition(&before, &ignored);
  EXPECT_EQ(slot.Play(0, 100), 0);
  DWORD after = 0;
  slot.backEnd->buffers[0]->GetCurrentPosition(&after, &ignored);
  EXPECT_LT(after, before);
  EXPECT_EQ(slot.IsPlaying(0), 1);
  EXPECT_EQ(slot.IsPlaying(4), 0);
  // Copy numbers outside 0..3 report not playing.
  EXPECT_EQ(slot.IsPlaying(-1), 0);
  ASSERT_EQ(slot.StopAll(), 1);
  for (int copy = 0; copy < 4; ++copy) {
    EXPECT_EQ(slot.IsPlaying(copy), 0) << copy;
    DWORD position = 1;
    slot.backEnd->buffers[copy]->GetCurrentPosition(&position, &ignored);
    // Stopping also rewinds every copy to the start.
    EXPECT_EQ(position, 0u) << copy;
  }
}

TEST_F(SoundTest, ASingleCopyThatPlaysIsNotCut) {
  SoundSlot& slot = gSoundSlots[4];
  ASSERT_EQ(slot.Load(LongWave("long.wav").c_str(), 1), 1);
  EXPECT_EQ(slot.Play(0, 100), 0);
  // The only copy is busy, so the play is refused with -1 rather than restarted.
  EXPECT_EQ(slot.Play(0, 100), -1);
  EXPECT_EQ(slot.IsPlaying(0), 1);
}

TEST_F(SoundTest, AFinishedSoundStopsAndPlaysAgain) {
  SoundSlot& slot = gSoundSlots[5];
  ASSERT_EQ(slot.Load(Wave("short.wav").c_str(), 1), 1);
  ASSERT_EQ(slot.Play(0, 100), 0);
  // The short sample ends on its own; then copy 0 is free for the next play.
  ASSERT_TRUE(WaitUntil([&] { return slot.IsPlaying(0) == 0; }));
  EXPECT_EQ(slot.Play(0, 100), 0);
  EXPECT_EQ(slot.IsPlaying(0), 1);
}

TEST_F(SoundTest, VolumeAndPanReachTheBuffers) {
  SoundSlot& slot = gSoundSlots[6];
  ASSERT_EQ(slot.Load(LongWave("long.wav").c_str(), 4), 1);
  struct {
    int pan;
    int volume;
    LONG level;
  } const cases[] = {{0, 100, 0}, {-2500, 50, -5000}, {10000, 0, -10000}, {-10000, 1, -9900}};
  for (const auto& c : cases) {
    const int copy = slot.Play(c.pan, c.volume);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(VolumeOf(slot.backEnd->buffers[copy]), c.level) << c.volume;
    EXPECT_EQ(PanOf(slot.backEnd->buffers[copy]), c.pan) << c.pan;
  }
}

TEST_F(SoundTest, TheSoundCommandsPlayThroughTheSlots) {
  CmdLoadSound(LongWave("long.wav").c_str(), 3, 2);
  ASSERT_EQ(gSoundSlots[3].backEnd->copies, 2);
  // The result is slot * 256 + copy. Pan 0.25 becomes 2500, and volume 0.5 becomes level -5000.
  EXPECT_EQ(CmdPlaySound(3, 0.25, 0.5), 3 * 256 + 0);
  EXPECT_EQ(VolumeOf(gSoundSlots[3].backEnd->buffers[0]), -5000);
  EXPECT_EQ(PanOf(gSoundSlots[3].backEnd->buffers[0]), 2500);
  // Out-of-range values are held to the limits: pan -7 becomes -10000, and volume 1.7 becomes
  // full, level 0.
  EXPECT_EQ(CmdPlaySound(3, -7, 1.7), 3 * 256 + 1);
  EXPECT_EQ(VolumeOf(gSoundSlots[3].backEnd->buffers[1]), 0);
  EXPECT_EQ(PanOf(gSoundSlots[3].backEnd->buffers[1]), -10000);
  EXPECT_EQ(CmdSoundPlaying(3 * 256 + 1), 1);
  EXPECT_EQ(CmdSoundPlaying(3 * 256 + 2), 0);
  CmdLoadSound(LongWave("high.wav").c_str(), 200, 1);  // slot 127
  EXPECT_EQ(CmdPlaySound(200, 0, 1), 127 * 256);
  CmdStopAllSounds();
  EXPECT_EQ(CmdSoundPlaying(3 * 256 + 0), 0);
  EXPECT_EQ(CmdSoundPlaying(127 * 256), 0);
}

TEST_F(SoundTest, LoadingAgainReleasesTheBuffersBefore) {
  SoundSlot& slot = gSoundSlots[7];
  ASSERT_EQ(slot.Load(LongWave("long.wav").c_str(), 2), 1);
  ASSERT_EQ(slot.Play(0, 100), 0);
  IDirectSoundBuffer* old = slot.backEnd->buffers[0];
  // The extra reference keeps the old buffer alive after the reload, so its state can still be
  // read.
  old->AddRef();
  ASSERT_EQ(slot.Load(Wave("short.wav").c_str(), 1), 1);
  DWORD status = 0;
  EXPECT_EQ(old->GetStatus(&status), DS_OK);
  EXPECT_EQ(status & DSBSTATUS_PLAYING, 0u);  // stopped before it was let go
  EXPECT_EQ(old->Release(), 0u);              // the slot kept no reference
  EXPECT_NE(slot.backEnd->buffers[0], nullptr);
}

}  // namespace
