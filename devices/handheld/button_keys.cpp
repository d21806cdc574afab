/*
 * Turns the handheld's button word into a joystick state and answers keyboard queries from that
 * state. JoystickFromButtonWord folds the eight stick direction bits into x and y axes and copies
 * eleven buttons in joystick order. ScanCodeDown and CharacterOfScanCode then map PC scan codes
 * onto those buttons and axes, so callers decode the word once and ask about keys from the result.
 */
#include "devices/handheld/button_keys.h"

namespace {

// Joystick buttons 0 to 10 in order, as bits of the button word.
constexpr int kJoystickButtonBits[] = {
    button_bits::kA,          button_bits::kB,     button_bits::kX,
    button_bits::kY,          button_bits::kStickClick, button_bits::kStart,
    button_bits::kSelect,     button_bits::kVolumeUp,   button_bits::kVolumeDown,
    button_bits::kL,          button_bits::kR};

}  // namespace

JoystickState JoystickFromButtonWord(uint32_t word) {
  using namespace button_bits;
  auto bit = [word](int n) { return static_cast<int32_t>((word >> n) & 1u); };
  // Each axis is the OR of the three direction bits on its side, so right with up-right held still
  // gives 1, and opposite sides cancel to 0.
  const int32_t right = bit(kStickDownRight) | bit(kStickRight) | bit(kStickUpRight);
  const int32_t left = bit(kStickUpLeft) | bit(kStickLeft) | bit(kStickDownLeft);
  const int32_t down = bit(kStickDownLeft) | bit(kStickDown) | bit(kStickDownRight);
  const int32_t up = bit(kStickUp) | bit(kStickUpRight) | bit(kStickUpLeft);
  JoystickState state;
  state.x = right - left;
  state.y = down - up;
  // A diagonal together with a straight direction goes the straight way.
  if (state.x != 0 && state.y != 0) {
    // Example: with up and up-right held, x is 1 and y is -1. Up is set, so x drops to 0 and the
    // stick reads straight up.
    if (bit(kStickUp) != 0 || bit(kStickDown) != 0) state.x = 0;
    if (bit(kStickLeft) != 0 || bit(kStickRight) != 0) state.y = 0;
  }
  state.rx = bit(kR) - bit(kL);
  state.rz = bit(kVolumeUp) - bit(kVolumeDown);
  state.hats[0] = -1;
  int button = 0;
  // Button n of the state takes the word bit at position n of kJoystickButtonBits, so that array
  // must stay in joystick_buttons order.
  for (int source : kJoystickButtonBits) state.buttons[button++] = static_cast<uint8_t>(bit(source));
  return state;
}

bool QuitButtonsHeld(const JoystickState& joystick) {
  return joystick.buttons[joystick_buttons::kVolumeUp] != 0 &&
         joystick.buttons[joystick_buttons::kVolumeDown] != 0;
}

bool ScanCodeDown(int scanCode, const JoystickState& joystick) {
  using namespace joystick_buttons;
  using namespace scan_codes;
  auto held = [&joystick](int button) { return joystick.buttons[button] != 0; };
  switch (scanCode) {
    case kEscape:
      // Escape needs both volume buttons, the same pair QuitButtonsHeld checks for the quit test.
      return QuitButtonsHeld(joystick);
    case 15:  // Tab
      return held(kSelect);
    case 17:  // W
    case 58:  // Caps Lock
      return held(kY);
    case kEnter:
      return held(kStart);
    case 29:  // left Ctrl
    case 31:  // S
      return held(kX);
    case 30:  // A
    case 44:  // Z
      return held(kA);
    case 32:  // D
    case 45:  // X
      return held(kB);
    case kLeftShift:
      return held(kL);
    case kRightShift:
      return held(kR);
    case 57:  // the bar below the letters
      return held(kStickClick);
    case kUp:
      // The arrow keys read the folded axes, so a lone diagonal makes two arrow keys down at once.
      return joystick.y < 0;
    case kDown:
      return joystick.y > 0;
    case kLeft:
      return joystick.x < 0;
    case kRight:
      return joystick.x > 0;
    case kPageUp:
      return held(kVolumeUp);
    case kPageDown:
      return held(kVolumeDown);
    default:
      return false;
  }
}

int CharacterOfScanCode(int scanCode) {
  using namespace scan_codes;
  switch (scanCode) {
    case kBackspace:
      return 8;
    case kEnter:
    case kPadEnter:
      return 10;
    case 29:  // left Ctrl
    case kLeftShift:
    case kRightShift:
    case 56:   // left Alt
    case 58:   // Caps Lock
    case 69:   // Num Lock
    case 221:  // the menu key
      return 0;
    default:
      // Other codes below 32 type nothing; codes from 32 up, extended keys included, come back as
      // the code itself.
      return scanCode < 32 ? 0 : scanCode;
  }
}
