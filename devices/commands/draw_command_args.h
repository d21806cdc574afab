#pragma once
// How the 2D commands take their arguments: slots and integer positions truncated toward zero
// to int32, coordinates and factors narrowed to float, colours as unsigned 32-bit values, and
// media file names resolved through the pack archive.
#include <cstdint>

#include "files/pack_archive.h"
#include "runtime/basic_string.h"
#include "runtime/number_convert.h"

namespace draw_args {

inline int32_t Integer(double x) { return NumberToInt32(x); }
inline float Coordinate(double x) { return static_cast<float>(x); }
// The device takes colours as int32 0xBBGGRR; the bits are those of the unsigned value.
inline int32_t Colour(double x) { return static_cast<int32_t>(NumberToUInt32(x)); }

// The path the device opens for a media file name: a copy of the name resolved in place by
// the pack archive, so that the program's own string keeps its text. False when the name does
// not resolve (an empty name never does).
inline bool ResolveMediaName(const BasicString& name, BasicString* path) {
  *path = name;
  return gPackArchive->Resolve(*path) != 0;
}

}  // namespace draw_args
