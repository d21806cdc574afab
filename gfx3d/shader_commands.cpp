/*
 * Converts a double array into cel-shade ramp bytes and passes the renderer the first byte and the
 * first dimension's length.
 */
#include "gfx3d/shader_commands.h"

#include "gfx3d/rainbows3d.h"

void CmdSetCelShadeRamp(const BasicArray<double>& array) {
  // Owns the bytes that the pointer refers to, and lives until the renderer call returns.
  BasicArray<unsigned char> bytes;
  const unsigned char* first = CelShadeRampBytes(array, bytes);
  gRainbows3D->SetCelShadeRamp(first, array.Shape().size0);
}
