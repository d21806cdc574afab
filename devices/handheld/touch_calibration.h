#pragma once

#include <cstdint>

// Raw touchscreen units to screen pixels: x = (a2 + raw x * a0) / a6, y = (a5 + raw y * a4)
// / a6 (a1 and a3 are not used), read from the calibration file "/etc/pointercal".
struct TouchCalibration {
  int32_t a[7];
};
inline constexpr TouchCalibration kDefaultTouchCalibration = {
    {6203, 0, -1501397, 0, -4200, 16132680, 65536}};

// The calibration file's text, zero-terminated: up to seven integers (base 10) separated by
// blanks, each limited to the 32-bit range; numbers it lacks keep their defaults. False, with
// calibration unchanged, when its divisor is 0: such a file cannot place a touch anywhere.
bool ParsePointercal(const char* text, TouchCalibration* calibration);

// One raw touch coordinate in screen pixels; a divisor of 65536 divides by shifting. In 64-bit
// arithmetic: the calibration file's numbers can be large.
int64_t CalibrateTouch(int64_t offset, int64_t raw, int64_t factor, int64_t divisor);
