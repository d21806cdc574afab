#pragma once
// The handheld's buttons as programs see them: the joystick that the button word makes, and
// the PC scan codes (extended keys as 0x80 + code) that its buttons answer.
#include <cstdint>

#include "devices/input_state.h"

// Bits of the button word (set while pressed). The stick has eight directions.
namespace button_bits {
inline constexpr int kStickUp = 0;
inline constexpr int kStickUpLeft = 1;
inline constexpr int kStickLeft = 2;
inline constexpr int kStickDownLeft = 3;
inline constexpr int kStickDown = 4;
inline constexpr int kStickDownRight = 5;
inline constexpr int kStickRight = 6;
inline constexpr int kStickUpRight = 7;
inline constexpr int kStart = 8;
inline constexpr int kSelect = 9;
inline constexpr int kL = 10;
inline constexpr int kR = 11;
inline constexpr int kA = 12;
inline constexpr int kB = 13;
inline constexpr int kX = 14;
inline constexpr int kY = 15;
inline constexpr int kVolumeDown = 16;
inline constexpr int kVolumeUp = 17;
inline constexpr int kStickClick = 18;
}  // namespace button_bits

// Joystick buttons of the handheld, in the order ReadJoystick reports them.
namespace joystick_buttons {
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kX = 2;
inline constexpr int kY = 3;
inline constexpr int kStickClick = 4;
inline constexpr int kStart = 5;
inline constexpr int kSelect = 6;
inline constexpr int kVolumeUp = 7;  // with kVolumeDown: the quit buttons
inline constexpr int kVolumeDown = 8;
inline constexpr int kL = 9;
inline constexpr int kR = 10;
}  // namespace joystick_buttons

// The joystick that the button word makes: the stick as axes x and y of -1, 0 or 1, the
// shoulder buttons as rx (R - L), the volume buttons as rz (up - down), and the buttons.
JoystickState JoystickFromButtonWord(uint32_t word);

// Both quit buttons (the volume buttons) are held: Escape on the handheld.
bool QuitButtonsHeld(const JoystickState& joystick);

// Whether the key with the scan code (0..255) is down; codes the handheld has no button for
// are never down.
bool ScanCodeDown(int scanCode, const JoystickState& joystick);

// The character a scan code types, 0 for none: 8 for Backspace, 10 for either Enter, none for
// the modifier and lock keys and the other control codes, else the code itself.
int CharacterOfScanCode(int scanCode);
