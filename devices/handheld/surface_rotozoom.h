#pragma once
#include <cstdint>

// The fast sine of the handheld's rotation: a refined parabola, good to about 0.1 %.

// Sine of an angle in degrees (any value; a non-finite one counts as 0).
double ParabolaSine(double degrees);

// Sine and cosine as 16.16 fixed point, as the rotation steps through the picture with them.
struct FixedSineCosine {
  int32_t sine = 0;
  int32_t cosine = 0;
};
FixedSineCosine FixedRotation(double degrees);
