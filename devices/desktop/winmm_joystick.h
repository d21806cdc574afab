#pragma once
// Joysticks through winmm, where DirectInput has none.
#include <windows.h>
// The joystick functions after windows.h.
#include <mmsystem.h>

#include "devices/input_state.h"

// What winmm reports of a joystick, as the input commands read it: x, y and z (z only when
// the joystick has one), buttons 0 to 7 and the first hat (its raw value); the other fields
// stay as they were. winmm's positions run from 0 to 65535 with the centre at 32768; they are
// moved onto DirectInput's range, so that a centred stick reads 0 as it does there.
void JoystickFromWinmm(const JOYINFOEX& reported, bool hasZ, JoystickState* state);
