#pragma once
// The input device (gInput): the buttons or keys, the pointer and the joysticks that the input
// commands and the frame step read. Declared once for both builds; each build's back end
// defines the operations and its own state, the record BackEnd (devices/handheld/ and
// devices/desktop/, input_device_back_end.h). Shared code sees only what both builds offer:
// an operation one build offers alone, or in a form of its own, stands in that build's section
// below and is defined by that build alone, so a call from shared code fails to link in the
// other one. What the devices report is in devices/input_state.h.
#include <cstdint>
#include <memory>

#include "devices/input_state.h"
#include "runtime/basic_string.h"

class InputDevice {
 public:
  InputDevice();
  // Releases every device the back end opened.
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Reads the buttons or the keys once; the frame step calls it every frame.
  void Poll();
  // Reads the buttons or keys and answers whether the key with the scan code (0..255) is down.
  int IsKeyDown(int scanCode);
  // The quit keys are held: both volume buttons on the handheld, Escape on the desktop.
  int QuitKeysHeld();

  // The pointer's buttons, and its movement measured at the first read after the frame step
  // set newFrame (later reads in the frame repeat it). 1, or 0 when the read failed.
  int ReadMouse(MouseState* state);
  // 1 while the pointer's button is down: button 1 or 3 on the handheld, any of the three on
  // the desktop.
  int MouseButtonDown();
  // Shows or hides the pointer (only the flag on the handheld, which draws no pointer).
  void ShowPointer(int visible);

  // Reads the joystick into state: 1, or 0 with the state untouched for a joystick that is not
  // there (the handheld's one joystick is read whatever the index), and 0 with the state
  // centred and nothing pressed for one that is there but cannot be read now.
  int ReadJoystick(int index, JoystickState* state);
  int GetJoystickCount() const { return joystickCount; }
  // The joystick's name, or an empty text outside 0..count - 1.
  void GetJoystickName(int index, BasicString* name) const;
  // A force of direction and strength (x, y) (-1..1), durationMs long, iterations times, on a
  // joystick that can push back; nothing on the others.
  void ForceFeedback(int index, int iterations, int durationMs, double x, double y);

  // The newly typed character, reported once: 0 while it stays the same.
  int GetTypedChar();
  // 1 when a new character was typed; it shares GetTypedChar's memory, so the character counts
  // as reported.
  int AnyKeyDown();

  // ---- Handheld only (devices/handheld/) ------------------------------------------------------

  // Opens the button port and the touchscreen; takes no instance and gives no result: a missing
  // device is reported and its reads fail. flags: 1 when the pointer is hidden.
  void Open(void* window, int flags);
  // Shows the pointer again and closes both ports; the desktop's destructor does that.
  void Close();

  // ---- Desktop only (devices/desktop/) --------------------------------------------------------

  // Opens DirectInput, which needs the program's instance, on the window, or the fallbacks when
  // the system has none; gives a result: 1 when DirectInput was created, else the failure.
  int Open(void* window, void* instance, int pointerHidden);
  // The devices follow the window after the screen window was replaced; the handheld's screen
  // has no window.
  void SetWindow(void* newWindow);
  // Scan codes answer Windows' virtual keys through a table when no DirectInput keyboard
  // reports them; the handheld answers them with its buttons instead.
  void BuildScanCodeTable(bool withDirectInputKeyboard);

  // ---- State both builds have -----------------------------------------------------------------

  int32_t pointerX = 100;
  int32_t pointerY = 100;
  int32_t pointerVisible = 0;
  int32_t joystickCount = 0;
  // Set by the frame step every frame; the desktop's first pointer read of a frame clears it,
  // nothing on the handheld does, so each touch read there measures afresh.
  uint8_t newFrame = 1;
  // The pointer's movement as the last read that measured it found it; the reads of a frame
  // after the first repeat it.
  int16_t frameDx = 0;
  int16_t frameDy = 0;
  int16_t frameWheel = 0;
  // The character GetTypedChar or AnyKeyDown found last (0 included).
  int32_t lastTypedChar = 0;

  // Each build's own state, defined by its back end.
  struct BackEnd;
  std::unique_ptr<BackEnd> backEnd;
};

extern InputDevice* gInput;
