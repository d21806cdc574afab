#include "gfx3d/shader_commands.h"

#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"

void CmdSetCelShadeRamp(const BasicArray<double>& array) {
  const int count = array.Shape().size0;
  BasicArray<unsigned char> bytes;
  bytes.Dim(count);
  for (int i = 0; i < count; ++i) bytes.At(i) = uint8_t(NumberToLow32Bits(array.At(i) * 255));
  // An empty ramp has no first byte: the access ends the program with error 9.
  gRainbows3D->SetCelShadeRamp(&bytes.At(0), count);
}
