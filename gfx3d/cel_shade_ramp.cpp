/*
 * Scales each double in the array by 255, keeps the low 32 bits of that number as a byte in the
 * byte array, and returns its first byte.
 */
#include "gfx3d/shader_commands.h"

#include "runtime/number_convert.h"

const unsigned char* CelShadeRampBytes(const BasicArray<double>& array,
                                       BasicArray<unsigned char>& bytes) {
  const int count = array.Shape().size0;
  bytes.Dim(count);
  for (int i = 0; i < count; ++i) bytes.At(i) = uint8_t(NumberToLow32Bits(array.At(i) * 255));
  return &bytes.At(0);
}
