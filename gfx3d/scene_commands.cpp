// The debug drawings of the scene commands, which take nothing from the 2D device.
#include "gfx3d/scene_commands.h"

#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"

namespace {

float WithinLineLimits(double value) {
  const float f = float(value);
  if (f < 1) return 1;
  return f > 512 ? 512 : f;
}

}  // namespace

void CmdDrawAxes(double x, double y, double z) {
  gRainbows3D->DrawAxes({float(x), float(y), float(z)});
}

void CmdDrawLine3D(double x1, double y1, double z1, double x2, double y2, double z2,
                   double width, double colour) {
  gRainbows3D->DrawLine3D({float(x1), float(y1), float(z1)}, {float(x2), float(y2), float(z2)},
                          NumberToLow32Bits(colour), WithinLineLimits(width));
}

void CmdDrawDot3D(double x, double y, double z, double size, double colour) {
  gRainbows3D->DrawDot3D({float(x), float(y), float(z)}, NumberToLow32Bits(colour),
                         WithinLineLimits(size));
}
