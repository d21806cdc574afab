#include "devices/handheld/input_device.h"

#include "runtime/call_trace.h"

InputDevice* gInput = nullptr;

InputDevice::InputDevice() { TraceCall("InputDevice::InputDevice"); }

InputDevice::~InputDevice() { TraceCall("InputDevice::~InputDevice"); }

void InputDevice::Open(void* /*window*/, void* /*instance*/, int flags) {
  TraceCallf("InputDevice::Open %d", flags);
  joystickCount = 1;
  buttonWord = 0;
}

void InputDevice::Close() {
  TraceCall("InputDevice::Close");
  pointerVisible = 1;
}

void InputDevice::Poll() { TraceCall("InputDevice::Poll"); }

void InputDevice::ReadJoystick(int index, JoystickState* state) {
  TraceCallf("InputDevice::ReadJoystick %d", index);
  *state = JoystickState{};
}
