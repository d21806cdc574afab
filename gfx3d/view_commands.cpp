/*
 * Passes the camera commands' doubles, as float vectors, to gRainbows3D's SetCameraUp and
 * SetCamera.
 */
#include "gfx3d/view_commands.h"

#include "gfx3d/rainbows3d.h"

void CmdSetCameraUp(double x, double y, double z) { gRainbows3D->SetCameraUp(VectorOf(x, y, z)); }

void CmdSetCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY,
                  double targetZ) {
  gRainbows3D->SetCamera(VectorOf(eyeX, eyeY, eyeZ), VectorOf(targetX, targetY, targetZ));
}
