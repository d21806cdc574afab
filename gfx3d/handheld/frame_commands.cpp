// The commands that begin 3D drawing within a frame on the handheld. (The desktop's forms also
// end its shadow pass, and its frame present clears the depth buffer; they come with the
// desktop's 3D drawing.)
#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_commands.h"
#include "gfx3d/view_commands.h"

void CmdStart3D(double nearPlane, double farPlane, double fieldOfView) {
  Rainbows3D& renderer = *gRainbows3D;
  renderer.ClearDepth();
  renderer.SetupProjection(float(nearPlane), float(farPlane), float(fieldOfView));
  gCullModeSetting = 0;
  renderer.SetCullMode(0);
  renderer.shadowLight.on = 0;
  renderer.lightMask = 0;
  gTexture3DFirst = gTexture3DSecond = -1;
  renderer.device->BindSpriteTexture(-1, -1, gTextureVariantFlag, nullptr);
}

void CmdViewportFullScreen() { gRainbows3D->device->SetViewport(0, 0, 0, 0); }
