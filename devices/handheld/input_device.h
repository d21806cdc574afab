#pragma once

#include <cstdint>

// The state of a joystick as the input commands read it (the layout of the desktop's
// joystick record: 80 bytes).
struct JoystickState {
  int32_t x = 0, y = 0, z = 0;
  int32_t rx = 0, ry = 0, rz = 0;
  int32_t sliders[2] = {};
  int32_t hats[4] = {-1, -1, -1, -1};  // only the first is read; -1 centred
  uint8_t buttons[32] = {};
};

// The engine's source of buttons, pointer and joysticks (global gInput). So far it offers
// what start-up, the frame step and shutdown call, with the state the device keeps.
class InputDevice {
 public:
  InputDevice();
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // flags: 1 when the pointer is to be hidden.
  void Open(void* window, void* instance, int flags);
  void Close();
  // Reads the buttons once per frame.
  void Poll();
  void ReadJoystick(int index, JoystickState* state);

  int32_t pointerX = 100;
  int32_t pointerY = 100;
  uint32_t buttonWord = 0;
  int32_t pointerVisible = 0;
  int32_t joystickCount = 0;
  uint8_t newFrame = 1;
};

extern InputDevice* gInput;
