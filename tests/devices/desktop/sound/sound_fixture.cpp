/*
 * Builds the global sound device, slots and pack archive before each test and opens the device on
 * the fixture's window. Tears them down afterwards, and reads a buffer's volume and pan.
 */
#include "sound_fixture.h"

#include "files/pack_archive.h"
#include "devices/desktop/sound_device_back_end.h"

void SoundTest::SetUp() {
  gSoundDevice = new SoundDevice();
  gSoundSlots = new SoundSlot[kSoundSlotCount];
  gPackArchive = new PackArchive();
  ASSERT_EQ(gSoundDevice->Open(window_.handle()), 1);
}

void SoundTest::TearDown() {
  ReleasePackArchive(gPackArchive);
  delete[] gSoundSlots;  // the slots before their device
  gSoundSlots = nullptr;
  delete gSoundDevice;
  gSoundDevice = nullptr;
}

LONG SoundTest::VolumeOf(IDirectSoundBuffer* buffer) {
  LONG volume = 1;
  EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
  return volume;
}

LONG SoundTest::PanOf(IDirectSoundBuffer* buffer) {
  LONG pan = 1;
  EXPECT_EQ(buffer->GetPan(&pan), DS_OK);
  return pan;
}
