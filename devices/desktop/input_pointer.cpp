// The desktop pointer: DirectInput's mouse while the program hides the pointer, else the
// system cursor; its movement is measured once a frame.
#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device_back_end.h"

namespace {

// A button that is down reads as DirectInput reports it, whichever way it was read.
constexpr int16_t kButtonDown = 0x80;

// Reduces the wheel to one step per frame in either direction. A raw value of 240 gives 1, and
// -120 gives -1.
int16_t Sign(LONG value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Any nonzero GetAsyncKeyState counts as down, including the "pressed since last call" bit. It is
// mapped to DirectInput's down value.
int16_t ButtonOf(int virtualKey) { return GetAsyncKeyState(virtualKey) != 0 ? kButtonDown : 0; }

// The movement of a new frame, from the system cursor while the pointer shows.
void MeasureVisibleCursor(InputDevice* input) {
  POINT cursor = {};
  GetCursorPos(&cursor);
  ScreenToClient(static_cast<HWND>(input->backEnd->window), &cursor);
  // The delta is measured against the pointer position stored last frame, in client coordinates.
  // For example, a stored x of 100 and a cursor at 130 give frameDx 30. The delta is truncated to
  // 16 bits.
  input->frameDx = int16_t(cursor.x - input->pointerX);
  input->frameDy = int16_t(cursor.y - input->pointerY);
  input->pointerX = cursor.x;
  input->pointerY = cursor.y;
}

// Returns 0 when the mouse cannot be acquired. It then re-sets the data format and cooperative
// level, retries the acquire and reports a zeroed state. newFrame stays set, so the next good read
// takes the frame's measurement.
int ReadDirectInputMouse(InputDevice* input, MouseState* state) {
  InputDevice::BackEnd& own = *input->backEnd;
  if (FAILED(own.mouse->Acquire())) {
    own.mouse->SetDataFormat(&c_dfDIMouse);
    own.mouse->SetCooperativeLevel(static_cast<HWND>(own.window), own.mouseLevel);
    own.mouse->Acquire();
    *state = MouseState{};
    return 0;
  }
  DIMOUSESTATE read = {};
  // A failed read still returns 1. The state is left as ReadMouse filled it: the frame's stored
  // movement and the caller's old button values.
  if (FAILED(own.mouse->GetDeviceState(sizeof read, &read))) return 1;
  // Movement is measured only on the first read after newFrame is set. Later reads in that frame
  // get the stored values, which ReadMouse copies in.
  if (input->newFrame != 0) {
    input->newFrame = 0;
    input->frameWheel = Sign(read.lZ);
    // While the pointer shows, the mouse is shared, so movement is taken from the system cursor to
    // match what is on screen.
    if (input->pointerVisible != 0) {
      MeasureVisibleCursor(input);
    } else {
      input->frameDx = int16_t(read.lX);
      input->frameDy = int16_t(read.lY);
      // While hidden, DirectInput's relative counts are added up into pointerX and pointerY with
      // no bound.
      input->pointerX += read.lX;
      input->pointerY += read.lY;
    }
    state->dx = input->frameDx;
    state->dy = input->frameDy;
    state->wheel = input->frameWheel;
  }
  state->button1 = read.rgbButtons[0];
  state->button2 = read.rgbButtons[1];
  state->button3 = read.rgbButtons[2];
  return 1;
}

// Used when there is no DirectInput mouse. It has no wheel, so frameWheel is always 0 on this
// path.
void ReadCursorMouse(InputDevice* input, MouseState* state) {
  if (input->newFrame != 0) {
    input->newFrame = 0;
    if (input->pointerVisible != 0) {
      MeasureVisibleCursor(input);
    } else {
      // The cursor goes back to its resting place, so it never stops at a screen edge.
      using BackEnd = InputDevice::BackEnd;
      POINT cursor = {};
      GetCursorPos(&cursor);
      // The cursor is read, then moved back to the resting point. The delta is taken from that
      // point: a cursor at x 412 with a resting x of 400 gives dx 12.
      SetCursorPos(BackEnd::kHiddenCursorX, BackEnd::kHiddenCursorY);
      input->frameDx = int16_t(cursor.x - BackEnd::kHiddenCursorX);
      input->frameDy = int16_t(cursor.y - BackEnd::kHiddenCursorY);
      input->pointerX += input->frameDx;
      input->pointerY += input->frameDy;
    }
    input->frameWheel = 0;
    state->dx = input->frameDx;
    state->dy = input->frameDy;
    state->wheel = input->frameWheel;
  }
  state->button1 = ButtonOf(VK_LBUTTON);
  state->button2 = ButtonOf(VK_RBUTTON);
  state->button3 = ButtonOf(VK_MBUTTON);
}

}  // namespace

// If this frame was already measured, the stored frame values are copied in first. The readers
// below overwrite them only on a new frame.
int InputDevice::ReadMouse(MouseState* state) {
  if (newFrame == 0) {
    state->dx = frameDx;
    state->dy = frameDy;
    state->wheel = frameWheel;
  }
  if (backEnd->mouse != nullptr) return ReadDirectInputMouse(this, state);
  ReadCursorMouse(this, state);
  return 1;
}

int InputDevice::MouseButtonDown() {
  MouseState scratch;
  // This read can use up the frame's measurement by clearing newFrame, just as a direct ReadMouse
  // would.
  ReadMouse(&scratch);
  return scratch.button1 != 0 || scratch.button2 != 0 || scratch.button3 != 0 ? 1 : 0;
}

void InputDevice::ShowPointer(int visible) {
  const int32_t shown = visible != 0 ? 1 : 0;
  // Returns early when the visibility is unchanged, so the mouse is not unacquired and reacquired
  // on every call.
  if (shown == pointerVisible) return;
  pointerVisible = shown;
  BackEnd& own = *backEnd;
  if (own.mouse == nullptr) return;
  const HWND target = static_cast<HWND>(own.window);
  own.mouse->Unacquire();
  // A shown pointer needs the shared level so the system cursor keeps moving. A hidden one takes
  // the mouse exclusively.
  own.mouseLevel =
      shown != 0 ? input_levels::kSharedForeground : input_levels::kExclusiveForeground;
  own.mouse->SetCooperativeLevel(target, own.mouseLevel);
  own.mouse->Acquire();
  if (shown != 0) {
    // The system cursor is placed at the tracked pointer position, so it reappears where the
    // hidden pointer was.
    POINT cursor = {pointerX, pointerY};
    ClientToScreen(target, &cursor);
    SetCursorPos(cursor.x, cursor.y);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}
