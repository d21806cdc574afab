// The desktop's own steps of the switch to 3D and of the full-screen viewport.
#include "devices/open_gl_rainbows.h"
#include "gfx3d/gl_api.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_start.h"
#include "gfx3d/scene_commands.h"

// The frame present clears the depth buffer with the colour buffer.
void ClearDepthForScene(Rainbows3D&) {}

void FinishSwitchTo3D(Rainbows3D&) { glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0); }

// The whole screen is 2D again, so a shadow pass left open ends here.
void CmdViewportFullScreen() {
  gRainbows3D->SetShadowPassState(0);
  gRainbows3D->device->SetViewport(0, 0, 0, 0);
}
