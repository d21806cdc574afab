/*
 * Runs the handheld's input device. Open opens the button port and the touchscreen and reads the
 * touch calibration. Poll stores the button word, and the joystick and key queries decode that
 * word through the button_keys functions. ReadMouse reads one touchscreen event, maps it to screen
 * pixels and reports movement relative to the last accepted point. A handle holds 0 when closed
 * and a negative value when opening failed.
 */
#include "devices/handheld/input_device_back_end.h"

#include <cstdio>
#include <cstring>

#include "devices/handheld/button_keys.h"
#include "platform/gp2x_hw.h"
#include "runtime/call_trace.h"

InputDevice* gInput = nullptr;
TouchCalibration gTouchCalibration = kDefaultTouchCalibration;

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr const char* kJoystickName = "GP2X";
// The calibration file is read up to this size.
constexpr int kPointercalBytes = 200;

void CloseHandle(int32_t* handle) {
  // Only positive handles are closed; failed (negative) and closed (0) handles are just reset to
  // 0.
  if (*handle > 0) gp2x::CloseInputDevice(*handle);
  *handle = 0;
}

void ClosePorts(InputDevice::BackEnd* device) {
  CloseHandle(&device->buttonPort);
  CloseHandle(&device->touchscreen);
}

void ReadTouchCalibration() {
  gTouchCalibration = kDefaultTouchCalibration;
  char text[kPointercalBytes + 1] = {};
  // The buffer is one byte longer than the read limit and zero-filled, so the text stays
  // terminated; a failed read leaves the default calibration.
  if (gp2x::ReadPointercal(text, kPointercalBytes) > 0) ParsePointercal(text, &gTouchCalibration);
}

// Reads the button word (0 after a failed read).
void ReadButtons(InputDevice::BackEnd* device) {
  // Clearing first makes a failed read report no buttons held instead of the earlier word.
  device->buttonWord = 0;
  uint32_t word = 0;
  // A port that never opened is not read at all (handle 0 would be standard input).
  if (device->buttonPort > 0 && gp2x::ReadButtonWord(device->buttonPort, &word) == sizeof word) {
    device->buttonWord = word;
  } else {
    std::puts("GPIO READ ERROR");
  }
}

}  // namespace

InputDevice::InputDevice() : backEnd(std::make_unique<BackEnd>()) {
  TraceCall("InputDevice::InputDevice");
}

InputDevice::~InputDevice() {
  TraceCall("InputDevice::~InputDevice");
  ClosePorts(backEnd.get());
}

void InputDevice::Open(void* /*window*/, int flags) {
  TraceCallf("InputDevice::Open %d", flags);
  ClosePorts(backEnd.get());
  // Closing first keeps a second Open from leaving the first handles open.
  joystickCount = 1;
  backEnd->buttonPort = gp2x::OpenButtonPort();
  backEnd->touchscreen = gp2x::OpenTouchscreen();
  if (backEnd->buttonPort < 0) std::puts("GPIO device not present");
  if (backEnd->touchscreen < 0) std::printf("wm97xx device not present\n");
  // Without a touchscreen the calibration keeps whatever values it already had.
  if (backEnd->touchscreen > 0) ReadTouchCalibration();
  backEnd->buttonWord = 0;
}

void InputDevice::Close() {
  TraceCall("InputDevice::Close");
  pointerVisible = 1;
  ClosePorts(backEnd.get());
}

void InputDevice::Poll() {
  TraceCall("InputDevice::Poll");
  ReadButtons(backEnd.get());
}

int InputDevice::ReadJoystick(int index, JoystickState* state) {
  TraceCallf("InputDevice::ReadJoystick %d", index);
  *state = JoystickFromButtonWord(backEnd->buttonWord);
  // Every index gets the same state, decoded from the word of the last Poll or GetTypedChar.
  return 1;
}

void InputDevice::GetJoystickName(int index, BasicString* name) const {
  *name = index >= 0 && index < joystickCount ? kJoystickName : "";
}

void InputDevice::ForceFeedback(int /*index*/, int /*iterations*/, int /*durationMs*/,
                                double /*x*/, double /*y*/) {}

int InputDevice::ReadMouse(MouseState* state) {
  *state = MouseState{};
  const int32_t touchscreen = backEnd->touchscreen;
  // Without a touchscreen the mouse reads as all zeros and the read still succeeds.
  if (touchscreen == 0) return 1;
  // Within a frame the first read's movement is repeated, so several reads in one frame report the
  // same deltas.
  if (newFrame == 0) {
    state->dx = frameDx;
    state->dy = frameDy;
    state->wheel = frameWheel;
  }
  uint8_t event[gp2x::kTouchEventBytes];
  if (touchscreen < 0 ||
      gp2x::ReadTouchEvent(touchscreen, event) != static_cast<int>(gp2x::kTouchEventBytes)) {
    // A failed open or a short read returns 0.
    return 0;
  }
  uint16_t pressure, rawX, rawY;
  std::memcpy(&pressure, event + 0, 2);
  std::memcpy(&rawX, event + 2, 2);
  std::memcpy(&rawY, event + 4, 2);
  state->button1 = pressure != 0 ? 1 : 0;
  state->wheel = 0;
  if (newFrame == 0) return 1;
  const int32_t* a = gTouchCalibration.a;
  if (a[6] == 0) return 1;  // no calibration divides by 0; the pointer stays
  const int64_t screenX = CalibrateTouch(a[2], rawX, a[0], a[6]);
  const int64_t screenY = CalibrateTouch(a[5], rawY, a[4], a[6]);
  // Points off the 320x240 screen are dropped: the pointer and frame deltas keep their old values,
  // and a new frame reports zero movement.
  if (screenX >= 0 && screenX < kScreenWidth && screenY >= 0 && screenY < kScreenHeight) {
    // Deltas are relative to the last accepted point: going from (100, 50) to (110, 40) gives dx
    // 10 and dy -10.
    state->dx = static_cast<int16_t>(screenX - pointerX);
    state->dy = static_cast<int16_t>(screenY - pointerY);
    frameDx = state->dx;
    frameDy = state->dy;
    frameWheel = state->wheel;
    pointerX = static_cast<int32_t>(screenX);
    pointerY = static_cast<int32_t>(screenY);
  }
  return 1;
}

int InputDevice::MouseButtonDown() {
  MouseState state;
  ReadMouse(&state);
  // This also consumes a touch event and may move the pointer.
  return state.button1 != 0 || state.button3 != 0 ? 1 : 0;
}

// Only the flag: the handheld draws no pointer.
void InputDevice::ShowPointer(int visible) { pointerVisible = visible; }

int InputDevice::GetTypedChar() {
  ReadButtons(backEnd.get());
  const JoystickState joystick = JoystickFromButtonWord(backEnd->buttonWord);
  int typed = 0;
  // The scan runs from code 1 upward and stops at the first down key that types something. Keys
  // that type 0, such as the modifiers, let it go on.
  for (int code = 1; code < kScanCodeCount - 1 && typed == 0; ++code) {
    if (ScanCodeDown(code, joystick)) typed = CharacterOfScanCode(code);
  }
  const bool shifted = ScanCodeDown(scan_codes::kLeftShift, joystick) ||
                       ScanCodeDown(scan_codes::kRightShift, joystick);
  // Shift only changes results in 'a'..'z'; the L and R buttons act as the two shift keys.
  if (shifted && typed >= 'a' && typed <= 'z') typed += 'A' - 'a';
  const int previous = lastTypedChar;
  lastTypedChar = typed;
  // Only a change is reported: a held button returns its character once, then 0 until something
  // else is typed.
  return typed != previous ? typed : 0;
}

// As this goes through GetTypedChar, a held key counts only on the call that first sees it.
int InputDevice::AnyKeyDown() { return GetTypedChar() != 0 ? 1 : 0; }

int InputDevice::IsKeyDown(int scanCode) {
  // Polling first makes the answer follow the buttons now rather than the word of the last Poll.
  Poll();
  JoystickState joystick;
  ReadJoystick(0, &joystick);
  return ScanCodeDown(scanCode, joystick) ? 1 : 0;
}

int InputDevice::QuitKeysHeld() {
  JoystickState joystick;
  // Nothing is polled here, so the answer comes from the word of the last Poll or GetTypedChar.
  ReadJoystick(0, &joystick);
  return QuitButtonsHeld(joystick) ? 1 : 0;
}
