#pragma once

#include <cstdint>

#include "runtime/build_target.h"
#include "runtime/isaac.h"

// The dialect's math commands. Numbers are doubles; angles are in degrees. None of them
// raises a runtime error: domain errors come back as the C library's results.

// Degrees per radian. The commands divide or multiply by it, never by its reciprocal, so
// that results match to the last bit.
constexpr double kDegreesPerRadian = 57.29577951308232;

double CmdSinDeg(double degrees);
double CmdCosDeg(double degrees);
double CmdTanDeg(double degrees);
// The angle of the point (x, y) in degrees, -180 to 180.
double CmdAtan2Deg(double y, double x);
// Arc sine and arc cosine in degrees; arguments outside -1..1 are clamped.
double CmdAsinDeg(double x);
double CmdAcosDeg(double x);

double CmdPower(double x, double y);
double CmdSquareRoot(double x);
// Flips the sign of values below 0 only: negative zero and NaN come back as they are.
double CmdAbs(double x);

// The C remainder of a and b truncated to 32-bit integers (its sign is a's); 0 when b's
// integer part is 0. Each build truncates by its own rule.
double CmdModulo(double a, double b);
double Modulo(double a, double b, BuildTarget target);
// The remainder of two integers; 0 for a divisor of 0, and for the smallest integer divided
// by -1, whose quotient does not fit (the remainder is 0 there in any case).
int32_t IntegerRemainder(int32_t a, int32_t b);

// 1 when the rectangles (x, y, w, h) overlap or touch, else 0. Negative sizes span backwards.
double CmdBoxCollision(double x1, double y1, double w1, double h1, double x2, double y2,
                       double w2, double h2);

// A random whole number from 0 to n (n truncated to an unsigned 32-bit integer by the build's
// rule); one full generation pass of the program's generator per call.
double CmdRandom(double n);
double Random(double n, BuildTarget target, IsaacState& state = gIsaacState);
// One generation pass; results[0] modulo (m + 1). m = 4294967295 asks for the whole 32-bit
// range, which is results[0] itself.
uint32_t RandomUpTo(uint32_t m, IsaacState& state = gIsaacState);
