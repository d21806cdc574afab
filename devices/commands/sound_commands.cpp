#include "devices/commands/sound_commands.h"

#include "devices/sound_device.h"
#include "files/pack_archive.h"
#include "runtime/number_convert.h"

namespace {

constexpr int kSoundIdSlotShift = 8;
constexpr int kSoundIdChannelMask = 0xFF;

// The slot a command reaches: larger numbers use the last command slot; -1 for a negative
// number, which lies outside the slot table.
int CommandSlot(double slot) {
  const int32_t number = NumberToInt32(slot);
  if (number < 0) return -1;
  return number > kLastCommandSoundSlot ? kLastCommandSoundSlot : number;
}

// The pan -1..1 in the slot's own steps.
int PanOf(double pan) {
  if (pan >= 1) return SoundSlot::kPanRange;
  if (pan < -1) return -SoundSlot::kPanRange;
  return NumberToInt32(pan * SoundSlot::kPanRange);
}

// Volume 0..1 as a percentage, held to 0..100.
int VolumePercentOf(double volume) {
  double percent = volume * 100;
  if (percent > 100) percent = 100;
  if (percent < 0) percent = 0;
  return NumberToInt32(percent);
}

}  // namespace

void CmdLoadSound(BasicString fileName, double slot, double copies) {
  gPackArchive->Resolve(fileName);
  const int target = CommandSlot(slot);
  if (target < 0) return;
  gSoundSlots[target].Load(fileName.CStr(), NumberToInt32(copies));
}

double CmdPlaySound(double slot, double pan, double volume) {
  const int target = CommandSlot(slot);
  if (target < 0) return -1;
  const int channel = gSoundSlots[target].Play(PanOf(pan), VolumePercentOf(volume));
  if (channel < 0) return channel;
  return channel + (target << kSoundIdSlotShift);
}

double CmdSoundPlaying(double soundId) {
  if (soundId < 0) return 0;
  const int32_t id = NumberToInt32(soundId);
  const int slot = id >> kSoundIdSlotShift;
  if (slot >= kSoundSlotCount) return 0;  // no sound has such an id
  return gSoundSlots[slot].IsPlaying(id & kSoundIdChannelMask);
}

void CmdStopAllSounds() {
  for (int slot = 0; slot <= kLastCommandSoundSlot; ++slot) gSoundSlots[slot].StopAll();
}
