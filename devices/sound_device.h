#pragma once
// The sound device (gSoundDevice) and the 256 sound slots (gSoundSlots) that the sound
// commands play on. Both builds implement the same operations under the same names, each in
// its own back end:
//   handheld: devices/handheld/sound_device.h, the sound mixer;
//   desktop:  win32/devices/sound_device.h, the sound buffers of Windows.
// Shared code includes this header and uses only what both offer: the slots' Load, Play,
// IsPlaying and StopAll, SoundSlot::kPanRange and kSoundSlotCount. The music and movie
// commands are each back end's own.
#if defined(SKARNFELD_TARGET_DESKTOP)
#include "devices/desktop/sound_device.h"
#else
#include "devices/handheld/sound_device.h"
#endif
