// Feeds arbitrary calibration files ("/etc/pointercal", read up to 200 bytes) to the parser and
// places touches with what it accepts. Whatever the bytes, a calibration is only taken with a
// divisor other than 0, and placing a touch anywhere on the touchscreen's range is defined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "devices/handheld/touch_calibration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char text[201] = {};
  std::memcpy(text, data, size < 200 ? size : 200);
  TouchCalibration calibration = kDefaultTouchCalibration;
  if (!ParsePointercal(text, &calibration)) {
    if (std::memcmp(&calibration, &kDefaultTouchCalibration, sizeof calibration) != 0) {
      std::abort();
    }
    return 0;
  }
  const int32_t* a = calibration.a;
  if (a[6] == 0) std::abort();
  for (const int64_t raw : {int64_t{0}, int64_t{1}, int64_t{1000}, int64_t{65535}}) {
    volatile int64_t x = CalibrateTouch(a[2], raw, a[0], a[6]);
    volatile int64_t y = CalibrateTouch(a[5], raw, a[4], a[6]);
    (void)x;
    (void)y;
  }
  return 0;
}
