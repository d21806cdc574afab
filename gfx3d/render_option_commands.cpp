/*
 * Converts the numeric arguments of each render-option command into the integer, 32-bit colour,
 * vector and float values that the global 3D renderer takes, and passes them to it.
 */
#include "gfx3d/render_option_commands.h"

#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"
#include "runtime/project_settings.h"

void CmdSetTextureOffset(double du, double dv) { gRainbows3D->SetTextureOffset(float(du), float(dv)); }

void CmdSetNormalsMode(double mode) {
  const int32_t n = NumberToInt32(mode);
  // For example, 4 gives 1, 5 gives 2 and -4 gives -1.
  gRainbows3D->normalsMode = n % 3;  // C++'s remainder keeps the sign of n
}

void CmdSetSphereMapping(double flag) { gRainbows3D->sphereMapFlag = flag != 0 ? 1 : 0; }

void CmdSetLight(double light, double colour, double x, double y, double z, double dx, double dy,
                 double dz, double cutOff) {
  gRainbows3D->SetLight(NumberToInt32(light), NumberToLow32Bits(colour), VectorOf(x, y, z),
                        VectorOf(dx, dy, dz), float(cutOff), gProjectSettings.debug != 0 ? 1 : 0);
}

void CmdSetCameraLight(double light, double colour) {
  gRainbows3D->SetCameraLight(NumberToInt32(light), NumberToLow32Bits(colour));
}

void CmdSetFog(double colour, double exponential, double a, double b) {
  gRainbows3D->SetFog(NumberToLow32Bits(colour), NumberToInt32(exponential), float(a), float(b));
}

void CmdSetCullMode(double mode) {
  // Only the sign of mode counts: 0.5 gives 1 and -3 gives -1. NaN fails both comparisons and
  // gives 0.
  const int8_t cull = mode > 0 ? 1 : mode < 0 ? -1 : 0;
  // Kept in a global so that CmdDrawBillboard can put this mode back after drawing with its own
  // cull mode.
  gCullModeSetting = cull;
  gRainbows3D->SetCullMode(cull);
}

void CmdClearDepth() { gRainbows3D->ClearDepth(); }
