#pragma once
// The engine's source of keys, pointer and joysticks on the desktop (global gInput), with the
// operations of the handheld's input device under the same names (see devices/input_device.h).
//
// Keys are read through the Windows keyboard functions: a scan code is looked up in a table of
// virtual keys and the key's state is asked for. DirectInput (keyboard, mouse, joysticks with
// force feedback), the pointer, the winmm joysticks and typed characters are not built yet:
// until they are, the pointer stands still with no button down, there is no joystick and no
// character is ever typed.
#include <cstdint>

#include "devices/input_state.h"
#include "runtime/basic_string.h"

class InputDevice {
 public:
  static constexpr int kMaxJoysticks = 10;
  static constexpr int kJoystickNameBytes = 522;
  // The virtual key of scan codes that no key answers.
  static constexpr uint16_t kNoVirtualKey = 255;

  InputDevice();
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Binds the device to the window and builds the scan-code table of the Windows keyboard.
  // pointerHidden: the program keeps the pointer hidden. 1.
  int Open(void* window, void* instance, int pointerHidden);
  // The devices follow the window after the screen window was replaced.
  void SetWindow(void* newWindow) { window = newWindow; }
  // Scan code n answers virtual key table[n]: the identity with a keyboard that reports scan
  // codes itself, else the built-in table of a German key layout (Z and Y swapped).
  void BuildScanCodeTable(bool keyboardReportsScanCodes);
  // Reads the keyboard's state.
  void Poll();
  // Reads the keyboard and answers whether the key with the scan code (0..255) is down.
  int IsKeyDown(int scanCode);
  // Escape (scan code 1 or 0x81) is down.
  int QuitKeysHeld();
  // The pointer's buttons and the movement of this frame. 1.
  int ReadMouse(MouseState* state);
  // 1 while any of the pointer's three buttons is down.
  int MouseButtonDown();
  // 1 when the joystick was read, else 0 with the state untouched.
  int ReadJoystick(int index, JoystickState* state);
  int GetJoystickCount() const { return joystickCount; }
  // The joystick's name, or an empty text outside 0..count - 1.
  void GetJoystickName(int index, BasicString* name) const;
  void ForceFeedback(int index, int iterations, int durationMs, int x, int y);
  // The newly typed character, reported once; 0 while it stays the same.
  int GetTypedChar();
  // 1 when a new character was typed.
  int AnyKeyDown();
  void ShowPointer(int visible) { pointerVisible = static_cast<uint8_t>(visible != 0); }

  // ---- State, in this order ------------------------------------------------------------------

  int32_t pointerX = 100;
  int32_t pointerY = 100;
  void* directInput = nullptr;
  void* keyboard = nullptr;
  void* mouse = nullptr;
  void* joysticks[kMaxJoysticks] = {};
  char joystickNames[kMaxJoysticks][kJoystickNameBytes] = {};
  uint8_t keyState[256] = {};  // bit 7 set = down
  void* window = nullptr;
  uint8_t pointerVisible = 0;
  int32_t mouseLevel = 0;
  int32_t joystickCount = 0;
  uint8_t newFrame = 1;  // the frame step sets it every frame
  int16_t frameDx = 0;
  int16_t frameDy = 0;
  int16_t frameWheel = 0;
  uint16_t scanCodeTable[256] = {};
};

extern InputDevice* gInput;
