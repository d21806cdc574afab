/*
 * Input commands read the input device gInput and clamp the pointer against gRainbows's screen
 * size. Waiting is layered: WaitForAnyInput runs up to kWaitRounds short rounds, each checking for
 * a closed window and held quit keys, and returns early on a held scan code, a pointer change or
 * joystick activity; CmdWaitKey and CmdWaitMouse loop around it. PointerChanged keeps the last
 * seen pointer in a static shared by all waits. Text entry saves the screen as screen 3, redraws
 * it with the edited text every frame, and frees it once Enter is typed.
 */
#include "devices/commands/input_commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "devices/commands/draw_commands.h"
#include "devices/input_device.h"
#include "devices/input_state.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/number_convert.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "runtime/show_frame.h"

namespace {

constexpr int kJoystickButtons = 32;
constexpr double kAxisFullRange = 32767.0;
// CmdReadJoystick divides the raw integer axes by this with integer division: 32767 gives 1, 29999
// gives 0, -32768 gives -1.
constexpr int32_t kReadJoystickStep = 30000;
constexpr double kWaitAxisThreshold = 0.1;
constexpr int kWaitRounds = 15;
constexpr auto kWaitRoundPause = std::chrono::milliseconds(2);
// Text entry keeps the screen under the text here while it is being edited.
constexpr int kInputScreen = 3;
// Frames without a typed character before the text cursor blinks.
constexpr int kCursorBlinkFrames = 20;
constexpr int kEnterCharacter = 10;
constexpr int kBackspaceCharacter = 8;

double Truth(bool value) { return value ? 1 : 0; }

JoystickState ReadJoystickState(double joystick) {
  JoystickState state;
  gInput->ReadJoystick(NumberToInt32(joystick), &state);
  return state;
}

// Example: a raw 16384 gives about 0.5, and -32768 gives slightly below -1, which is clamped to
// -1.
double AxisFraction(int32_t axis) { return std::clamp(axis / kAxisFullRange, -1.0, 1.0); }

void EndIfWindowClosed() {
  // A zero from PumpMessages is taken as a closed window, and the program ends through the
  // normal-end runtime error.
  if (gRainbows->PumpMessages() == 0) RaiseRuntimeError(kErrorNormalEnd);
}

// Keeps the pointer on the screen.
void LimitPointerToScreen() {
  // The max with 0 keeps the clamp's upper bound at least its lower bound when a screen size is 0,
  // as std::clamp requires.
  gInput->pointerX = std::clamp(gInput->pointerX, 0, std::max(gRainbows->screenWidth - 1, 0));
  gInput->pointerY = std::clamp(gInput->pointerY, 0, std::max(gRainbows->screenHeight - 1, 0));
}

// --- WaitForAnyInput's rounds ---

bool AnyScanCodeDown() {
  // Codes 0 to kScanCodeCount - 2 are checked; the last code is left out.
  for (int code = 0; code < kScanCodeCount - 1; ++code) {
    if (gInput->IsKeyDown(code) != 0) return true;
  }
  return false;
}

// The pointer as the last wait that saw it change left it.
struct PointerSeen {
  double x = 0;
  double y = 0;
  double button1 = 0;
  double button2 = 0;
};

bool PointerChanged() {
  // Static so the comparison spans calls; the first call reports a change unless the pointer is at
  // 0, 0 with no buttons down.
  static PointerSeen seen;
  MouseState mouse;
  gInput->ReadMouse(&mouse);
  // The pointer is clamped before the comparison, so pushing further past a screen edge does not
  // count as a change.
  LimitPointerToScreen();
  const PointerSeen now = {double(gInput->pointerX), double(gInput->pointerY),
                           double(mouse.button1), double(mouse.button2)};
  if (now.x == seen.x && now.y == seen.y && now.button1 == seen.button1 &&
      now.button2 == seen.button2) {
    return false;
  }
  seen = now;
  return true;
}

bool JoystickMoved(const JoystickState& joystick) {
  for (uint8_t button : joystick.buttons) {
    if (button != 0) return true;
  }
  for (int32_t axis : {joystick.x, joystick.y, joystick.z}) {
    if (std::fabs(axis / kAxisFullRange) > kWaitAxisThreshold) return true;
  }
  const int32_t hat = joystick.hats[0];
  // Only the hat values 0, 9000, 18000 and 27000 count as movement; any other value does not.
  return hat == 0 || hat == 9000 || hat == 18000 || hat == 27000;
}

bool AnyJoystickMoved() {
  // Every joystick is read, counting down from the last, until one shows activity.
  for (int index = gInput->GetJoystickCount() - 1; index >= 0; --index) {
    JoystickState joystick;
    gInput->ReadJoystick(index, &joystick);
    if (JoystickMoved(joystick)) return true;
  }
  return false;
}

// The edited text with the cursor, where it is drawn.
void DrawEditedText(const BasicString& text, bool cursorOn, double x, double y) {
  gRainbows->DrawScreen(kInputScreen);
  BasicString shown = text;
  if (cursorOn) shown.Append("_");
  CmdPrintText(shown, std::trunc(x), std::trunc(y));
}

}  // namespace

// ---- Keys and joysticks ---------------------------------------------------------------------

double CmdKeyDown(double scanCode) {
  // Example: 257 reads key 1, since the code is taken modulo kScanCodeCount.
  const int code = static_cast<int>(NumberToUInt32(scanCode) % kScanCodeCount);
  return Truth(gInput->IsKeyDown(code) != 0);
}

double CmdJoystickButton(double joystick, double button) {
  const int32_t n = NumberToInt32(button);
  // Numbers outside 0..31 return 0 before anything is read, keeping the index inside buttons.
  if (n < 0 || n >= kJoystickButtons) return 0;
  JoystickState state;
  // Only the low 8 bits of the joystick number are used here, unlike the other joystick commands.
  gInput->ReadJoystick(NumberToInt32(joystick) & 0xFF, &state);
  return state.buttons[n];
}

double CmdJoystickHatX(double joystick) {
  const int32_t hat = ReadJoystickState(joystick).hats[0];
  return hat == 9000 ? 1 : hat == 27000 ? -1 : 0;
}

double CmdJoystickHatY(double joystick) {
  const int32_t hat = ReadJoystickState(joystick).hats[0];
  return hat == 0 ? -1 : hat == 18000 ? 1 : 0;
}

double CmdJoystickAxisX(double joystick) { return AxisFraction(ReadJoystickState(joystick).x); }
double CmdJoystickAxisY(double joystick) { return AxisFraction(ReadJoystickState(joystick).y); }
double CmdJoystickAxisZ(double joystick) { return AxisFraction(ReadJoystickState(joystick).z); }
double CmdJoystickAxisRX(double joystick) { return AxisFraction(ReadJoystickState(joystick).rx); }
double CmdJoystickAxisRY(double joystick) { return AxisFraction(ReadJoystickState(joystick).ry); }
double CmdJoystickAxisRZ(double joystick) { return AxisFraction(ReadJoystickState(joystick).rz); }

void CmdReadJoystick(double* x, double* y, double* button0, double* button1) {
  // This command always reads joystick 0.
  const JoystickState state = ReadJoystickState(0);
  *x = state.x / kReadJoystickStep;
  *y = state.y / kReadJoystickStep;
  *button0 = state.buttons[0];
  *button1 = state.buttons[1];
}

BasicString CmdJoystickName(double joystick) {
  BasicString name;
  gInput->GetJoystickName(NumberToInt32(joystick), &name);
  return name;
}

double CmdJoystickCount() { return gInput->GetJoystickCount(); }

void CmdJoystickForceFeedback(double joystick, double durationMs, double x, double y) {
  gInput->ForceFeedback(NumberToInt32(joystick), 1, NumberToInt32(durationMs), x, y);
}

// ---- Typing and the pointer -----------------------------------------------------------------

BasicString CmdGetTypedChar() {
  // When GetTypedChar gives 0 the terminator comes first, so the text is empty.
  const char text[2] = {static_cast<char>(gInput->GetTypedChar()), '\0'};
  return BasicString(text);
}

void CmdMouseState(double* x, double* y, double* button1, double* button2) {
  MouseState mouse;
  gInput->ReadMouse(&mouse);
  // The clamp writes back into gInput, so later reads of the pointer also see it on the screen.
  LimitPointerToScreen();
  *x = gInput->pointerX;
  *y = gInput->pointerY;
  *button1 = Truth(mouse.button1 != 0);
  *button2 = Truth(mouse.button2 != 0);
}

double CmdMouseAxis(double which) {
  MouseState mouse;
  gInput->ReadMouse(&mouse);
  // The selector is truncated, so 2.9 reads the wheel.
  switch (NumberToInt32(which)) {
    case 0:
      return mouse.dx;
    case 1:
      return mouse.dy;
    case 2:
      return mouse.wheel;
    case 3:
      return mouse.button1;
    case 4:
      return mouse.button2;
    case 5:
      return mouse.button3;
    default:
      return 0;
  }
}

void CmdShowPointer(double flag) { gInput->ShowPointer(flag != 0 ? 1 : 0); }

void CmdSetMousePosition(double x, double y) {
  // Not clamped here; the next read that calls LimitPointerToScreen pulls it back onto the screen.
  gInput->pointerX = NumberToInt32(x);
  gInput->pointerY = NumberToInt32(y);
}

// ---- Waiting --------------------------------------------------------------------------------

void EndIfQuitButtonsHeld() {
  // A zero gEscEnds turns this check off regardless of the keys.
  if (gEscEnds != 0 && gInput->QuitKeysHeld() != 0) RaiseRuntimeError(kErrorNormalEnd);
}

void WaitForAnyInput() {
  for (int round = 0; round < kWaitRounds; ++round) {
    EndIfWindowClosed();
    gInput->Poll();
    gInput->newFrame = 1;
    EndIfQuitButtonsHeld();
    // The checks short-circuit, so PointerChanged, and with it the stored pointer, runs only when
    // no scan code is down.
    if (AnyScanCodeDown() || PointerChanged() || AnyJoystickMoved()) return;
    std::this_thread::sleep_for(kWaitRoundPause);
  }
}

void CmdWaitKey() {
  while (gInput->AnyKeyDown() == 0) {
    EndIfWindowClosed();
    WaitForAnyInput();
  }
  // A character is reported once, so this ends at the next call.
  while (gInput->AnyKeyDown() == 1) {
  }
}

void CmdWaitMouse() {
  // This first spins until any held button is released, so a press that is already down does not
  // end the wait.
  while (gInput->MouseButtonDown() != 0) {
  }
  while (gInput->MouseButtonDown() == 0) WaitForAnyInput();
}

// ---- Text entry -----------------------------------------------------------------------------

void ApplyTypedChar(BasicString* text, int character) {
  if (character == kBackspaceCharacter) {
    // Backspace on an empty text does nothing and is not appended.
    if (text->Length() > 0) text->Truncate(text->Length() - 1);
    return;
  }
  const char typed[2] = {static_cast<char>(character), '\0'};
  text->Append(typed);
}

void CmdInputText(BasicString& text, double x, double y) {
  // The screen under the text is saved as screen 3 so each frame can restore it before drawing the
  // changed text.
  gRainbows->GrabScreen(kInputScreen);
  gRainbows->DrawScreen(kInputScreen);
  CmdPrintText(text, x, y);
  CmdShowFrame();
  bool cursorOn = true;
  int idleFrames = 0;
  for (;;) {
    const int typed = gInput->GetTypedChar();
    // Enter ends editing before it would be appended, so the text never contains it.
    if (typed == kEnterCharacter) break;
    if (typed != 0) {
      ApplyTypedChar(&text, typed);
    } else if (++idleFrames > kCursorBlinkFrames) {
      idleFrames = 0;
      cursorOn = !cursorOn;
    }
    // Each frame redraws the saved screen first, so deleted characters and the old cursor
    // disappear.
    DrawEditedText(text, cursorOn, x, y);
    CmdShowFrame();
  }
  gRainbows->FreeScreen(kInputScreen);
}

BasicString CmdInputWithPrompt() {
  BasicString text = "File:";
  // The prompt is part of the edited text, so it is also part of the returned text.
  CmdInputText(text, 0, 100);
  return text;
}

double CmdInputNumber(double x, double y) {
  BasicString text;
  CmdInputText(text, x, y);
  // The finished text is read as a number by BasicString's ToNumber.
  return text.ToNumber();
}
