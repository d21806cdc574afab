/*
 * The handheld's commands that start a 3D scene and place the camera, each passing its numbers as
 * floats to the global Rainbows3D.
 */
#include "gfx3d/view_commands.h"

#include "devices/handheld/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"

void CmdStart3D(double nearPlane, double farPlane, double fieldOfView) {
  Rainbows3D& renderer = *gRainbows3D;
  renderer.ClearDepth();
  renderer.SetupProjection(float(nearPlane), float(farPlane), float(fieldOfView));
  // Resetting gCullModeSetting makes billboards return to mode 0 in this scene.
  gCullModeSetting = 0;
  renderer.SetCullMode(0);
  renderer.shadowLight.on = 0;
  renderer.lightMask = 0;
  // -1 means no texture: DrawObjectSimple binds one only when the device's bound sprite is 0 or
  // more.
  gTexture3DFirst = gTexture3DSecond = -1;
  renderer.device->BindSpriteTexture(-1, -1, gTextureVariantFlag, nullptr);
}

void CmdSetCameraUp(double x, double y, double z) {
  gRainbows3D->SetCameraUp({float(x), float(y), float(z)});
}

void CmdSetCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY,
                  double targetZ) {
  gRainbows3D->SetCamera({float(eyeX), float(eyeY), float(eyeZ)},
                         {float(targetX), float(targetY), float(targetZ)});
}
