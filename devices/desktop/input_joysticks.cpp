// The desktop joysticks: DirectInput's, with force feedback, else the first two of winmm.
#include <algorithm>
#include <cstdio>

#include "devices/desktop/direct_input.h"
#include "devices/desktop/input_device_back_end.h"
#include "devices/desktop/winmm_joystick.h"

// DirectInput writes a joystick's state straight into the record the commands read.
static_assert(sizeof(JoystickState) == sizeof(DIJOYSTATE), "joystick record layout");

namespace {

constexpr LONG kAxisMinimum = -32768;
constexpr LONG kAxisMaximum = 32768;
constexpr DWORD kRangedAxes[] = {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX, DIJOFS_RY, DIJOFS_RZ};
constexpr DWORD kForceAxes[] = {DIJOFS_X, DIJOFS_Y};
constexpr double kForceScale = 10000 * 0.5;
constexpr double kDirectionScale = 32767;
constexpr DWORD kMicrosecondsPerMillisecond = 1000;

// A property of one axis, addressed by its offset in the joystick record.
DIPROPHEADER AxisProperty(DWORD propertyBytes, DWORD axis) {
  DIPROPHEADER header = {};
  header.dwSize = propertyBytes;
  header.dwHeaderSize = sizeof header;
  header.dwObj = axis;
  header.dwHow = DIPH_BYOFFSET;
  return header;
}

HRESULT SetAxisRange(IDirectInputDevice2A* joystick, DWORD axis) {
  DIPROPRANGE range = {};
  range.diph = AxisProperty(sizeof range, axis);
  range.lMin = kAxisMinimum;
  range.lMax = kAxisMaximum;
  return joystick->SetProperty(DIPROP_RANGE, &range.diph);
}

HRESULT SetNoDeadZone(IDirectInputDevice2A* joystick, DWORD axis) {
  DIPROPDWORD deadZone = {};
  deadZone.diph = AxisProperty(sizeof deadZone, axis);
  deadZone.dwData = 0;
  return joystick->SetProperty(DIPROP_DEADZONE, &deadZone.diph);
}

// The joystick's data format, level, axis ranges and dead zones; false when it refuses a dead
// zone, which the axes cannot do without.
bool SetUpJoystick(IDirectInputDevice2A* joystick, HWND window) {
  joystick->SetDataFormat(&c_dfDIJoystick);
  joystick->SetCooperativeLevel(window, input_levels::kExclusiveForeground);
  for (DWORD axis : kRangedAxes) SetAxisRange(joystick, axis);
  return SUCCEEDED(SetNoDeadZone(joystick, DIJOFS_X)) &&
         SUCCEEDED(SetNoDeadZone(joystick, DIJOFS_Y));
}

// A constant force of (x² + y²) / 2 of the full strength in the direction (x, y).
HRESULT CreateConstantForce(IDirectInputDevice2A* joystick, int durationMs, double x, double y,
                            IDirectInputEffect** created) {
  x = std::clamp(x, -1.0, 1.0);
  y = std::clamp(y, -1.0, 1.0);
  DICONSTANTFORCE force = {LONG((x * x + y * y) * kForceScale)};
  DWORD axes[] = {kForceAxes[0], kForceAxes[1]};
  LONG directions[] = {LONG(x * kDirectionScale), LONG(y * kDirectionScale)};
  DIEFFECT effect = {};
  effect.dwSize = sizeof effect;
  effect.dwFlags = DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS;
  effect.dwDuration = DWORD(durationMs) * kMicrosecondsPerMillisecond;
  effect.dwGain = DI_FFNOMINALMAX;
  effect.dwTriggerButton = DIEB_NOTRIGGER;
  effect.cAxes = 2;
  effect.rgdwAxes = axes;
  effect.rglDirection = directions;
  effect.lpEnvelope = nullptr;
  effect.cbTypeSpecificParams = sizeof force;
  effect.lpvTypeSpecificParams = &force;
  return joystick->CreateEffect(GUID_ConstantForce, &effect, created, nullptr);
}

// What winmm reports of joystick 0 or 1 (a joystick that cannot be read reads as centred).
void ReadWinmmJoystick(const InputDevice::BackEnd::WinmmJoystick& joystick,
                       JoystickState* state) {
  JOYINFOEX reported = {};
  reported.dwSize = sizeof reported;
  reported.dwFlags = JOY_RETURNALL;
  if (joyGetPosEx(joystick.id, &reported) != JOYERR_NOERROR) {
    // A joystick that cannot be read is centred with nothing pressed; all zero would read as
    // its hat pushed up.
    *state = JoystickState{};
    return;
  }
  JoystickFromWinmm(reported, joystick.hasZ, state);
}

}  // namespace

int __stdcall EnumJoysticksProc(const DIDEVICEINSTANCEA* instance, void* context) {
  InputDevice* input = static_cast<InputDevice*>(context);
  InputDevice::BackEnd& own = *input->backEnd;
  if (input->joystickCount >= InputDevice::BackEnd::kMaxJoysticks) return DIENUM_STOP;
  IDirectInputDeviceA* device = nullptr;
  if (FAILED(own.directInput->CreateDevice(instance->guidInstance, &device, nullptr))) {
    return DIENUM_CONTINUE;
  }
  IDirectInputDevice2A* joystick = nullptr;
  const HRESULT queried =
      device->QueryInterface(IID_IDirectInputDevice2A, reinterpret_cast<void**>(&joystick));
  device->Release();  // the version-2 interface holds the device on its own
  if (FAILED(queried)) return DIENUM_CONTINUE;
  if (!SetUpJoystick(joystick, static_cast<HWND>(own.window))) {
    joystick->Release();
    return DIENUM_CONTINUE;
  }
  joystick->Acquire();
  const int index = input->joystickCount++;
  own.joysticks[index] = joystick;
  std::snprintf(own.joystickNames[index], InputDevice::BackEnd::kJoystickNameBytes, "%s, %s",
                instance->tszInstanceName, instance->tszProductName);
  return DIENUM_CONTINUE;
}

void BindJoysticksToWindow(InputDevice::BackEnd* own) {
  for (IDirectInputDevice2A* joystick : own->joysticks) {
    if (joystick == nullptr) continue;
    // DirectInput takes a new level only from a device that is not acquired.
    joystick->Unacquire();
    joystick->SetCooperativeLevel(static_cast<HWND>(own->window),
                                  input_levels::kExclusiveForeground);
    joystick->Acquire();
  }
}

void OpenWinmmJoysticks(InputDevice* input) {
  using BackEnd = InputDevice::BackEnd;
  BackEnd& own = *input->backEnd;
  const UINT ids = joyGetNumDevs();
  for (UINT id = 0; id < ids && input->joystickCount < BackEnd::kMaxJoysticks; ++id) {
    JOYCAPSA capabilities = {};
    if (joyGetDevCapsA(id, &capabilities, sizeof capabilities) != JOYERR_NOERROR) continue;
    const int index = input->joystickCount;
    if (index < BackEnd::kWinmmJoysticks) {
      own.winmmJoysticks[index] = {id, (capabilities.wCaps & JOYCAPS_HASZ) != 0};
    }
    std::snprintf(own.joystickNames[index], BackEnd::kJoystickNameBytes, "%s",
                  capabilities.szPname);
    ++input->joystickCount;
  }
}

int InputDevice::ReadJoystick(int index, JoystickState* state) {
  const bool inTable = index >= 0 && index < BackEnd::kMaxJoysticks;
  IDirectInputDevice2A* joystick = inTable ? backEnd->joysticks[index] : nullptr;
  if (joystick != nullptr) {
    const HRESULT polled = joystick->Poll();
    if (polled == DIERR_INPUTLOST || polled == DIERR_NOTACQUIRED) {
      joystick->Acquire();
      joystick->Poll();
    }
    if (FAILED(joystick->GetDeviceState(sizeof(DIJOYSTATE), state))) {
      // Whatever the device left there is not the joystick as it is now.
      *state = JoystickState{};
      return 0;
    }
    return 1;
  }
  if (index != 0 && index != 1) return 0;
  ReadWinmmJoystick(backEnd->winmmJoysticks[index], state);
  return 1;
}

void InputDevice::GetJoystickName(int index, BasicString* name) const {
  *name = index >= 0 && index < joystickCount ? backEnd->joystickNames[index] : "";
}

void InputDevice::ForceFeedback(int index, int iterations, int durationMs, double x, double y) {
  BackEnd& own = *backEnd;
  if (index < 0 || index >= BackEnd::kMaxJoysticks || own.joysticks[index] == nullptr) return;
  IDirectInputDevice2A* joystick = own.joysticks[index];
  joystick->Acquire();
  DIDEVCAPS capabilities = {};
  capabilities.dwSize = sizeof capabilities;
  if (FAILED(joystick->GetCapabilities(&capabilities)) ||
      (capabilities.dwFlags & DIDC_FORCEFEEDBACK) == 0) {
    return;
  }
  joystick->SendForceFeedbackCommand(DISFFC_RESET);
  // The reset removed the last force from the device; its object goes with it.
  IDirectInputEffect*& lastForce = own.forceEffects[index];
  if (lastForce != nullptr) {
    lastForce->Release();
    lastForce = nullptr;
  }
  IDirectInputEffect* effect = nullptr;
  if (FAILED(CreateConstantForce(joystick, durationMs, x, y, &effect))) return;
  lastForce = effect;
  effect->Start(DWORD(iterations), 0);
}
