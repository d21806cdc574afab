#pragma once
// The desktop's input device: the keys, mouse and joysticks of Windows.
//
// DirectInput 7 is used when the system has it: the keyboard's own key state indexed by scan
// code, the mouse's movement while the program hides the pointer, and up to ten joysticks with
// force feedback. Its library is loaded when the device opens, so a system without it runs on
// the fallbacks: the Windows keyboard through a table of virtual keys, the system cursor, and
// the first two joysticks of winmm.
#include <cstdint>

#include "devices/desktop/system_library.h"
#include "devices/input_device.h"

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

struct InputDevice::BackEnd {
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

  IDirectInputA* directInput = nullptr;
  IDirectInputDeviceA* keyboard = nullptr;
  IDirectInputDeviceA* mouse = nullptr;
  IDirectInputDevice2A* joysticks[kMaxJoysticks] = {};
  char joystickNames[kMaxJoysticks][kJoystickNameBytes] = {};
  uint8_t keyState[256] = {};  // bit 7 set = down
  void* window = nullptr;
  uint32_t mouseLevel = 0;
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
  // DirectInput's library, loaded by Open.
  SystemLibrary directInputLibrary;
};

// DirectInput's enumeration callback of Open: keeps each joystick that takes the data format,
// the axis ranges and dead zones, up to kMaxJoysticks; context is the InputDevice. The
// devices it does not keep are released.
int __stdcall EnumJoysticksProc(const DIDEVICEINSTANCEA* instance, void* context);

// Gives every DirectInput joystick its level on the device's window and acquires it there.
// A joystick stays bound to the window it was given: once that window is gone it can never be
// acquired again, and reacquiring it at a read does not mend that, unlike the keyboard and the
// mouse, which take their level anew when acquiring fails.
void BindJoysticksToWindow(InputDevice::BackEnd* own);

// Open without DirectInput: counts and names the joysticks winmm can read, up to kMaxJoysticks.
void OpenWinmmJoysticks(InputDevice* input);

// The character the key with the scan code types in the keyboard layout with the keyboard's
// current state (Shift and the others): 8 for Backspace, 10 for Enter, else 32 and above; 0
// for none.
int ScanCodeToChar(int scanCode);
