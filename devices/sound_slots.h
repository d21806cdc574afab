#pragma once

// Start-up makes this many sound slots (gSoundSlots) in either build.
inline constexpr int kSoundSlotCount = 256;
