// The command that begins 3D drawing within a frame, shared by both builds.
#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_start.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/view_commands.h"

void CmdStart3D(double nearPlane, double farPlane, double fieldOfView) {
  Rainbows3D& renderer = *gRainbows3D;
  ClearDepthForScene(renderer);
  renderer.SetupProjection(float(nearPlane), float(farPlane), float(fieldOfView));
  gCullModeSetting = 0;
  renderer.SetCullMode(0);
  renderer.shadowLight.on = 0;
  renderer.lightMask = 0;
  gTexture3DFirst = gTexture3DSecond = -1;
  renderer.device->BindSpriteTexture(-1, -1, gTextureVariantFlag, nullptr);
}
