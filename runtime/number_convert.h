#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "runtime/build_target.h"

// Every build computes numbers as IEEE doubles, each step rounded to a double: wider
// intermediates (the 32-bit x86 FPU's 80 bits) would make a product truncate or print one step
// apart from the other builds. The 32-bit Windows build gets this from its SSE2 flags.
static_assert(FLT_EVAL_METHOD == 0, "numbers must be computed without wider intermediates");

// Numbers (doubles) become integers at command boundaries by truncation toward zero. What a
// value outside the integer range gives differs between the builds; each rule is written out
// here so that no conversion leans on what a raw cast does out of range.

// The low 32 bits of x truncated to a 64-bit integer (0 when that truncation is itself out
// of range or x is NaN), so -1 gives 0xFFFFFFFF. 3D colour arguments use it in both builds.
inline uint32_t NumberToLow32Bits(double x) {
  if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(x)));
}

// Signed: the handheld saturates at the ends of the range (NaN gives 0); the desktop gives
// -2147483648 for everything outside the range and for NaN.
inline int32_t NumberToInt32(double x, BuildTarget target) {
  if (x > -2147483649.0 && x < 2147483648.0) return static_cast<int32_t>(x);
  if (target == BuildTarget::Desktop) return INT32_MIN;
  if (std::isnan(x)) return 0;
  return x > 0 ? INT32_MAX : INT32_MIN;
}

// Unsigned: the handheld gives 0 for negative values and NaN and 4294967295 above the range;
// the desktop keeps the low 32 bits of the 64-bit truncation.
inline uint32_t NumberToUInt32(double x, BuildTarget target) {
  if (target == BuildTarget::Desktop) return NumberToLow32Bits(x);
  if (!(x > -1.0)) return 0;  // negative (after truncation) or NaN
  if (x >= 4294967296.0) return UINT32_MAX;
  return static_cast<uint32_t>(x);
}

// This build's rules, for commands.
inline int32_t NumberToInt32(double x) { return NumberToInt32(x, kBuildTarget); }
inline uint32_t NumberToUInt32(double x) { return NumberToUInt32(x, kBuildTarget); }

// An unsigned count (a length, a random result) as a number: its unsigned value.
inline double CountToNumber(uint32_t count) { return static_cast<double>(count); }
