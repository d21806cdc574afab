/*
 * Converts a winmm joystick report into a JoystickState, centring the axes and unpacking the
 * button bits.
 */
#include "devices/desktop/winmm_joystick.h"

namespace {

constexpr int kWinmmButtons = 8;
constexpr int32_t kWinmmCentre = 32768;

// For example, 0 becomes -32768, 32768 becomes 0 and 65535 becomes 32767.
int32_t CentredAxis(DWORD position) { return int32_t(position) - kWinmmCentre; }

}  // namespace

void JoystickFromWinmm(const JOYINFOEX& reported, bool hasZ, JoystickState* state) {
  state->x = CentredAxis(reported.dwXpos);
  state->y = CentredAxis(reported.dwYpos);
  state->z = hasZ ? CentredAxis(reported.dwZpos) : 0;
  for (int button = 0; button < kWinmmButtons; ++button) {
    // Bit n of dwButtons is button n; for example, dwButtons 5 sets buttons 0 and 2.
    state->buttons[button] = (reported.dwButtons >> button) & 1;
  }
  state->hats[0] = int32_t(reported.dwPOV);
}
