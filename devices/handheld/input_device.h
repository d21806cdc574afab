#pragma once
// The engine's source of buttons, pointer and joysticks (global gInput). On the handheld the
// buttons come from the button port as one word a read, the pointer from the touchscreen, and
// the buttons also stand in for a joystick and for the keys programs ask for by scan code.
#include <cstdint>

#include "devices/handheld/touch_calibration.h"
#include "devices/input_state.h"
#include "runtime/basic_string.h"

// Opening the input device reads it from the calibration file.
extern TouchCalibration gTouchCalibration;

class InputDevice {
 public:
  static constexpr int kScreenWidth = 320;
  static constexpr int kScreenHeight = 240;

  InputDevice();
  // Closes the ports that are still open.
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Opens the button port and the touchscreen and reads the touch calibration; a missing
  // device is reported and its reads fail from then on. flags: 1 when the pointer is hidden
  // (the handheld draws no pointer).
  void Open(void* window, void* instance, int flags);
  // Shows the pointer again and closes both ports.
  void Close();
  // Reads the button word once (the frame step calls it every frame). A failed or short read
  // prints "GPIO READ ERROR" and leaves the word 0.
  void Poll();
  // The joystick the last button word makes; the handheld has one, whatever the index.
  void ReadJoystick(int index, JoystickState* state);
  int GetJoystickCount() const { return joystickCount; }
  // "GP2X" for a joystick that exists, else an empty text.
  void GetJoystickName(int index, BasicString* name) const;
  // The handheld has no force feedback.
  void ForceFeedback(int index, int iterations, int durationMs, double x, double y);
  // Reads one touchscreen event: button 1 while pressed, and in a new frame the calibrated
  // position becomes the pointer when it lies on the screen. 1, or 0 when the read failed.
  int ReadMouse(MouseState* state);
  // 1 while the pointer's button 1 or 3 is down.
  int MouseButtonDown();
  // The character the held buttons type, reported once: 0 while it stays the same.
  int GetTypedChar();
  // 1 when GetTypedChar reports a character.
  int AnyKeyDown();
  // Reads the buttons and answers whether the key with the scan code (0..255) is down: the
  // buttons that stand in for it are held.
  int IsKeyDown(int scanCode);
  // Both quit buttons (the volume buttons) are held in the last button word read.
  int QuitKeysHeld();
  // Only the flag: the handheld draws no pointer.
  void ShowPointer(int visible) { pointerVisible = visible; }

  // ---- State, in this order ------------------------------------------------------------------

  int32_t pointerX = 100;
  int32_t pointerY = 100;
  uint32_t buttonWord = 0;  // the last word read from the button port
  int32_t buttonPort = 0;   // 0 = not open; negative = failed to open
  int32_t touchscreen = 0;  // 0 = not open; negative = failed to open
  int32_t pointerVisible = 0;
  int32_t joystickCount = 0;
  uint8_t newFrame = 1;  // nothing on the handheld clears it
  int16_t lastDx = 0;
  int16_t lastDy = 0;
  int16_t lastWheel = 0;
  int32_t lastTypedChar = 0;  // GetTypedChar's previous result

 private:
  // Reads the button word into buttonWord (0 after a failed read).
  void ReadButtons();
  void ReadTouchCalibration();
};

extern InputDevice* gInput;
