#pragma once
// The engine's source of keys, pointer and joysticks on the desktop (global gInput), with the
// operations of the handheld's input device under the same names (see devices/input_device.h).
//
// DirectInput 7 is used when the system has it: the keyboard's own key state indexed by scan
// code, the mouse's movement while the program hides the pointer, and up to ten joysticks with
// force feedback. Its library is loaded when the device opens, so a system without it runs on
// the fallbacks: the Windows keyboard through a table of virtual keys, the system cursor, and
// the first two joysticks of winmm.
#include <cstdint>

#include "devices/input_state.h"
#include "runtime/basic_string.h"
#include "devices/desktop/system_library.h"

struct IDirectInputA;
struct IDirectInputDeviceA;
struct IDirectInputDevice2A;
struct IDirectInputEffect;
struct DIDEVICEINSTANCEA;

// DirectInput cooperative levels (flag sums) the device uses.
namespace input_levels {
inline constexpr uint32_t kForeground = 4;
inline constexpr uint32_t kExclusiveForeground = 5;
inline constexpr uint32_t kSharedForeground = 6;
}  // namespace input_levels

class InputDevice {
 public:
  static constexpr int kMaxJoysticks = 10;
  static constexpr int kJoystickNameBytes = 522;
  // Joysticks 0 and 1 are read through winmm when DirectInput has none.
  static constexpr int kWinmmJoysticks = 2;
  // The virtual key of scan codes that no key answers.
  static constexpr uint16_t kNoVirtualKey = 255;
  // Without DirectInput a hidden pointer is measured by how far the cursor moved away from
  // here since the last frame, and put back.
  static constexpr int kHiddenCursorX = 200;
  static constexpr int kHiddenCursorY = 200;

  InputDevice();
  // Shows the pointer again and releases every device, then DirectInput.
  ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Binds the input to the window: DirectInput's keyboard, its mouse when the pointer is
  // hidden, and its joysticks; without DirectInput (reported as "No DX_Input" in the error
  // log) the fallbacks. 1 when DirectInput was created, else the failure (0 or negative).
  int Open(void* window, void* instance, int pointerHidden);
  // The devices follow the window after the screen window was replaced.
  void SetWindow(void* newWindow) { window = newWindow; }
  // Scan code n answers table[n]: the identity with a DirectInput keyboard (which reports
  // scan codes itself), else the virtual key of a German key layout (Z and Y swapped); without
  // a DirectInput keyboard the keyboard device is dropped.
  void BuildScanCodeTable(bool withDirectInputKeyboard);
  // Reads the keyboard's state.
  void Poll();
  // Reads the keyboard and answers whether the key with the scan code (0..255) is down.
  int IsKeyDown(int scanCode);
  // Escape (scan code 1 or 0x81) is down.
  int QuitKeysHeld();

  // The pointer's buttons and the movement of this frame (measured at the first read after
  // the frame step set newFrame). 1, or 0 when the DirectInput mouse had to be acquired again
  // (the state is then all 0).
  int ReadMouse(MouseState* state);
  // 1 while any of the pointer's three buttons is down.
  int MouseButtonDown();
  // Shows or hides the pointer: a DirectInput mouse is shared while the pointer shows and
  // exclusive while it is hidden; a shown pointer starts where the program's pointer was.
  void ShowPointer(int visible);

  // 1 when the joystick was read (a winmm joystick that cannot be read reads as centred), 0
  // with the state untouched for a joystick that is not there.
  int ReadJoystick(int index, JoystickState* state);
  int GetJoystickCount() const { return joystickCount; }
  // The joystick's name, or an empty text outside 0..count - 1.
  void GetJoystickName(int index, BasicString* name) const;
  // A constant force on a DirectInput joystick that has force feedback: x and y (-1..1) give
  // its direction and strength, durationMs its length, iterations its repeats.
  void ForceFeedback(int index, int iterations, int durationMs, double x, double y);

  // The newly typed character, reported once; 0 while it stays the same.
  int GetTypedChar();
  // 1 when a new character was typed (the same memory as GetTypedChar).
  int AnyKeyDown();

  // ---- State, in this order ------------------------------------------------------------------

  int32_t pointerX = 100;
  int32_t pointerY = 100;
  IDirectInputA* directInput = nullptr;
  IDirectInputDeviceA* keyboard = nullptr;
  IDirectInputDeviceA* mouse = nullptr;
  IDirectInputDevice2A* joysticks[kMaxJoysticks] = {};
  char joystickNames[kMaxJoysticks][kJoystickNameBytes] = {};
  uint8_t keyState[256] = {};  // bit 7 set = down
  void* window = nullptr;
  uint8_t pointerVisible = 0;
  uint32_t mouseLevel = 0;
  int32_t joystickCount = 0;
  uint8_t newFrame = 1;  // the frame step sets it every frame
  int16_t frameDx = 0;
  int16_t frameDy = 0;
  int16_t frameWheel = 0;
  uint16_t scanCodeTable[256] = {};
  // The last force of each joystick, kept until the next one replaces it.
  IDirectInputEffect* forceEffects[kMaxJoysticks] = {};
  // What joysticks 0 and 1 read without DirectInput: the winmm joysticks whose capabilities
  // could be read, in order.
  struct WinmmJoystick {
    uint32_t id;
    bool hasZ;
  };
  WinmmJoystick winmmJoysticks[kWinmmJoysticks] = {{0, false}, {1, false}};
  // The character GetTypedChar or AnyKeyDown found last (0 included).
  uint8_t lastTypedChar = 0;
  // DirectInput's library, loaded by Open.
  SystemLibrary directInputLibrary;

 private:
  friend int __stdcall EnumJoysticksProc(const DIDEVICEINSTANCEA* instance, void* context);

  void OpenKeyboard();
  void OpenMouse(int pointerHidden);
  void OpenWinmmJoysticks();
  // A key that the last Poll saw down, as IsKeyDown tests it.
  bool KeyHeld(int scanCode) const;
  // The first held key (0..254) that types a character, Shift applied; 0 when none.
  int HeldCharacter();
  // The character found now when it differs from the last one found, else 0.
  int NewCharacter();
  // The movement of a new frame, from the system cursor while the pointer shows.
  void MeasureVisibleCursor();
  int ReadDirectInputMouse(MouseState* state);
  void ReadCursorMouse(MouseState* state);
  void ReadWinmmJoystick(int index, JoystickState* state) const;
  void ReleaseDevices();
};

// DirectInput's enumeration callback of Open: keeps each joystick that takes the data format,
// the axis ranges and dead zones, up to kMaxJoysticks; context is the InputDevice. The
// devices it does not keep are released.
int __stdcall EnumJoysticksProc(const DIDEVICEINSTANCEA* instance, void* context);

// The character the key with the scan code types in the keyboard layout with the keyboard's
// current state (Shift and the others): 8 for Backspace, 10 for Enter, else 32 and above; 0
// for none.
int ScanCodeToChar(int scanCode);

extern InputDevice* gInput;
