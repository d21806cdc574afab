/*
 * Reads the seven calibration numbers from the pointercal text, and applies one axis of them to a
 * raw touch reading.
 */
#include "devices/handheld/touch_calibration.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// a6 at this value divides by shifting.
constexpr int32_t kUnitDivisor = 65536;

}  // namespace

bool ParsePointercal(const char* text, TouchCalibration* calibration) {
  TouchCalibration parsed = kDefaultTouchCalibration;
  const char* cursor = text;
  for (int32_t& number : parsed.a) {
    char* end = nullptr;
    const long long value = std::strtoll(cursor, &end, 10);
    if (end == cursor) break;
    number = static_cast<int32_t>(std::clamp<long long>(
        value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    cursor = end;
  }
  // The divisor is checked after reading, so text without a seventh number keeps the default
  // 65536.
  if (parsed.a[6] == 0) return false;
  *calibration = parsed;
  return true;
}

int64_t CalibrateTouch(int64_t offset, int64_t raw, int64_t factor, int64_t divisor) {
  const int64_t scaled = offset + raw * factor;
  // The shift floors where division truncates: -65537 >> 16 is -2, -65537 / 65536 is -1.
  return divisor == kUnitDivisor ? scaled >> 16 : scaled / divisor;
}
