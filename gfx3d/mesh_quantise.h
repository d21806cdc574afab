#pragma once
// A frame's quantisation grid: per axis, value = (byte - offset) x scale.
#include <cstdint>

#include "gfx3d/mesh_object.h"
#include "gfx3d/vector3.h"

// The grid byte of a coordinate, truncated; sums of 255 or more give 255, and anything below 0
// (rounding at the minimum, or a coordinate that is not a number) gives 0.
inline uint8_t QuantiseCoordinate(float value, float offset, float scale) {
  const float onGrid = value / scale + offset;
  if (!(onGrid > 0.0f)) return 0;
  if (onGrid >= 255.0f) return 255;
  return static_cast<uint8_t>(onGrid);
}

inline Vector3 DecodePackedPosition(const MeshFrame& frame, const PackedVertex& packed) {
  return {(float(packed.px) - frame.offset[0]) * frame.scale[0],
          (float(packed.py) - frame.offset[1]) * frame.scale[1],
          (float(packed.pz) - frame.offset[2]) * frame.scale[2]};
}
