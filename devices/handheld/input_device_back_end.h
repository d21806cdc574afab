#pragma once
// The handheld's input device: the buttons come from the button port as one word a read, the
// pointer from the touchscreen, and the buttons also stand in for a joystick and for the keys
// programs ask for by scan code (devices/handheld/button_keys.h).
#include <cstdint>

#include "devices/handheld/touch_calibration.h"
#include "devices/input_device.h"

// Opening the input device reads it from the calibration file.
extern TouchCalibration gTouchCalibration;

struct InputDevice::BackEnd {
  uint32_t buttonWord = 0;  // the last word read from the button port
  int32_t buttonPort = 0;   // 0 = not open; negative = failed to open
  int32_t touchscreen = 0;  // 0 = not open; negative = failed to open
};
