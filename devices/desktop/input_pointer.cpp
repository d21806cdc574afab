// The desktop pointer: DirectInput's mouse while the program hides the pointer, else the
// system cursor; its movement is measured once a frame.
#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device.h"

namespace {

// A button that is down reads as DirectInput reports it, whichever way it was read.
constexpr int16_t kButtonDown = 0x80;

int16_t Sign(LONG value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

int16_t ButtonOf(int virtualKey) { return GetAsyncKeyState(virtualKey) != 0 ? kButtonDown : 0; }

}  // namespace

int InputDevice::ReadMouse(MouseState* state) {
  if (newFrame == 0) {
    state->dx = frameDx;
    state->dy = frameDy;
    state->wheel = frameWheel;
  }
  if (mouse != nullptr) return ReadDirectInputMouse(state);
  ReadCursorMouse(state);
  return 1;
}

void InputDevice::MeasureVisibleCursor() {
  POINT cursor = {};
  GetCursorPos(&cursor);
  ScreenToClient(static_cast<HWND>(window), &cursor);
  frameDx = int16_t(cursor.x - pointerX);
  frameDy = int16_t(cursor.y - pointerY);
  pointerX = cursor.x;
  pointerY = cursor.y;
}

int InputDevice::ReadDirectInputMouse(MouseState* state) {
  if (FAILED(mouse->Acquire())) {
    mouse->SetDataFormat(&c_dfDIMouse);
    mouse->SetCooperativeLevel(static_cast<HWND>(window), mouseLevel);
    mouse->Acquire();
    *state = MouseState{};
    return 0;
  }
  DIMOUSESTATE read = {};
  if (FAILED(mouse->GetDeviceState(sizeof read, &read))) return 1;
  if (newFrame != 0) {
    newFrame = 0;
    frameWheel = Sign(read.lZ);
    if (pointerVisible != 0) {
      MeasureVisibleCursor();
    } else {
      frameDx = int16_t(read.lX);
      frameDy = int16_t(read.lY);
      pointerX += read.lX;
      pointerY += read.lY;
    }
    state->dx = frameDx;
    state->dy = frameDy;
    state->wheel = frameWheel;
  }
  state->button1 = read.rgbButtons[0];
  state->button2 = read.rgbButtons[1];
  state->button3 = read.rgbButtons[2];
  return 1;
}

void InputDevice::ReadCursorMouse(MouseState* state) {
  if (newFrame != 0) {
    newFrame = 0;
    if (pointerVisible != 0) {
      MeasureVisibleCursor();
    } else {
      // The cursor goes back to its resting place, so it never stops at a screen edge.
      POINT cursor = {};
      GetCursorPos(&cursor);
      SetCursorPos(kHiddenCursorX, kHiddenCursorY);
      frameDx = int16_t(cursor.x - kHiddenCursorX);
      frameDy = int16_t(cursor.y - kHiddenCursorY);
      pointerX += frameDx;
      pointerY += frameDy;
    }
    frameWheel = 0;
    state->dx = frameDx;
    state->dy = frameDy;
    state->wheel = frameWheel;
  }
  state->button1 = ButtonOf(VK_LBUTTON);
  state->button2 = ButtonOf(VK_RBUTTON);
  state->button3 = ButtonOf(VK_MBUTTON);
}

int InputDevice::MouseButtonDown() {
  MouseState scratch;
  ReadMouse(&scratch);
  return scratch.button1 != 0 || scratch.button2 != 0 || scratch.button3 != 0 ? 1 : 0;
}

void InputDevice::ShowPointer(int visible) {
  const uint8_t shown = visible != 0 ? 1 : 0;
  if (shown == pointerVisible) return;
  pointerVisible = shown;
  if (mouse == nullptr) return;
  const HWND target = static_cast<HWND>(window);
  mouse->Unacquire();
  mouseLevel = shown != 0 ? input_levels::kSharedForeground : input_levels::kExclusiveForeground;
  mouse->SetCooperativeLevel(target, mouseLevel);
  mouse->Acquire();
  if (shown != 0) {
    POINT cursor = {pointerX, pointerY};
    ClientToScreen(target, &cursor);
    SetCursorPos(cursor.x, cursor.y);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}
