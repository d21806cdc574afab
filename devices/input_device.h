#pragma once
// The input device (gInput) that the input commands and the frame step read. Both builds
// implement the same operations under the same names, each in its own back end:
//   handheld: devices/handheld/input_device.h, the button port and the touchscreen;
//   desktop:  win32/devices/input_device.h, the keyboard, mouse and joysticks of Windows.
// Shared code includes this header and uses only what both offer: the operations of the
// interface and the fields pointerX, pointerY, pointerVisible and newFrame. What the devices
// report is in devices/input_state.h.
#if defined(SKARNFELD_TARGET_DESKTOP)
#include "devices/desktop/input_device.h"
#else
#include "devices/handheld/input_device.h"
#endif
