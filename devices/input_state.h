#pragma once
// What the input devices of both builds report, and the key codes programs ask for.
#include <cstdint>

// The state of a joystick as the input commands read it (80 bytes, the layout of the
// desktop's joystick record).
struct JoystickState {
  int32_t x = 0, y = 0, z = 0;
  int32_t rx = 0, ry = 0, rz = 0;
  int32_t sliders[2] = {};
  // Only the first is read: 0 up, 9000 right, 18000 down, 27000 left, -1 centred.
  int32_t hats[4] = {-1, -1, -1, -1};
  uint8_t buttons[32] = {};  // 0 or 1
};

// The pointer as ReadMouse reports it: buttons and the movement since the last frame.
struct MouseState {
  int16_t button1 = 0;
  int16_t button2 = 0;
  int16_t button3 = 0;
  int16_t dx = 0;
  int16_t dy = 0;
  int16_t wheel = 0;
};

// Keys are PC set-1 scan codes, extended keys as 0x80 + code. These are the ones the engine
// itself looks at.
namespace scan_codes {
inline constexpr int kEscape = 1;
inline constexpr int kBackspace = 14;
inline constexpr int kEnter = 28;
inline constexpr int kLeftShift = 42;
inline constexpr int kRightShift = 54;
inline constexpr int kLeftAlt = 0x38;
inline constexpr int kF4 = 0x3E;
inline constexpr int kExtendedEscape = 0x81;
inline constexpr int kPadEnter = 156;
inline constexpr int kUp = 200;
inline constexpr int kPageUp = 201;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kDown = 208;
inline constexpr int kPageDown = 209;
}  // namespace scan_codes

// Scan codes are 0 to 255; typing and waiting look at 0 (or 1) to 254.
inline constexpr int kScanCodeCount = 256;
