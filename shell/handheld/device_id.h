#pragma once

#include "runtime/basic_string.h"

// The handheld's identifier, read out of a chip behind four registers of the display
// controller, and the answer of the platform query's "ID" key.

inline constexpr int kDeviceIdBytes = 24;
inline constexpr int kDeviceIdBufferBytes = 32;
// Polls of a wait for the chip before the transfer is given up.
inline constexpr int kIdWaitPolls = 10000000;

// Polls the control register until the chip reports the current step done: 1, or 0 when the
// polls ran out.
int WaitIdRegisterReady();

// Reads the identifier into buffer (kDeviceIdBufferBytes bytes, zeroed by the caller), each
// byte followed by a zero. 1 when all 24 bytes were read; 0 when a wait ran out or the display
// registers are not mapped (the screen is not open). The chip is always put back to rest.
int ReadDeviceId(char* buffer);

// The identifier; without it the serial number of the first hard disk's identity block;
// without that "FA17ED".
BasicString DeviceIdentifierText();
