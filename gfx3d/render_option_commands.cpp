// The render-option commands that only store values.
#include "gfx3d/rainbows3d.h"
#include "gfx3d/render_option_commands.h"
#include "runtime/number_convert.h"

void CmdSetTextureOffset(double du, double dv) { gRainbows3D->SetTextureOffset(float(du), float(dv)); }

void CmdSetNormalsMode(double mode) {
  const int32_t n = NumberToInt32(mode);
  gRainbows3D->normalsMode = n % 3;  // C++'s remainder keeps the sign of n
}

void CmdSetSphereMapping(double flag) { gRainbows3D->sphereMapFlag = flag != 0 ? 1 : 0; }
