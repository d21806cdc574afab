/*
 * Implements the degree-based trigonometry, remainder, box-overlap and random commands over the C
 * math library, the build's number-to-integer rules and the shared ISAAC generator. CmdModulo and
 * CmdRandom pass this build's target to their explicit-target twins.
 */
#include "runtime/math_commands.h"

#include <algorithm>
#include <cmath>

#include "runtime/number_convert.h"

double CmdSinDeg(double degrees) { return std::sin(degrees / kDegreesPerRadian); }
double CmdCosDeg(double degrees) { return std::cos(degrees / kDegreesPerRadian); }
double CmdTanDeg(double degrees) { return std::tan(degrees / kDegreesPerRadian); }

double CmdAtan2Deg(double y, double x) { return std::atan2(y, x) * kDegreesPerRadian; }

double CmdAsinDeg(double x) {
  // Fixed results at and beyond the ends keep asin inside its domain, so 1.5 gives 90 rather than
  // NaN.
  if (x >= 1) return 90;
  if (x <= -1) return -90;
  return std::asin(x) * kDegreesPerRadian;
}

double CmdAcosDeg(double x) {
  if (x >= 1) return 0;
  if (x <= -1) return 180;
  return std::acos(x) * kDegreesPerRadian;
}

double CmdPower(double x, double y) { return std::pow(x, y); }
double CmdSquareRoot(double x) { return std::sqrt(x); }
double CmdAbs(double x) { return x < 0 ? -x : x; }

int32_t IntegerRemainder(int32_t a, int32_t b) {
  // Any a % -1 is 0, and INT32_MIN % -1 would overflow, so -1 returns 0 directly.
  if (b == 0 || b == -1) return 0;
  return a % b;
}

double Modulo(double a, double b, BuildTarget target) {
  // The divisor is tested before conversion, so 0.5 returns 0 here rather than reaching a zero
  // divisor.
  if (std::trunc(b) == 0) return 0;
  return IntegerRemainder(NumberToInt32(a, target), NumberToInt32(b, target));
}

double CmdModulo(double a, double b) { return Modulo(a, b, kBuildTarget); }

double CmdBoxCollision(double x1, double y1, double w1, double h1, double x2, double y2,
                       double w2, double h2) {
  // Each span is ordered with min and max, so x 10 with width -4 spans 6 to 10. Equal edges count
  // as touching.
  const double left = std::max(std::min(x1, x1 + w1), std::min(x2, x2 + w2));
  const double right = std::min(std::max(x1, x1 + w1), std::max(x2, x2 + w2));
  if (left > right) return 0;
  const double top = std::max(std::min(y1, y1 + h1), std::min(y2, y2 + h2));
  const double bottom = std::min(std::max(y1, y1 + h1), std::max(y2, y2 + h2));
  return top <= bottom ? 1 : 0;
}

uint32_t RandomUpTo(uint32_t m, IsaacState& state) {
  const uint32_t drawn = IsaacGenerate(state);
  if (m == UINT32_MAX) return drawn;  // m + 1 would wrap to a modulus of 0
  return drawn % (m + 1);
}

double Random(double n, BuildTarget target, IsaacState& state) {
  // n 6 gives results[0] % 7, a whole number from 0 to 6.
  return CountToNumber(RandomUpTo(NumberToUInt32(n, target), state));
}

double CmdRandom(double n) { return Random(n, kBuildTarget); }
