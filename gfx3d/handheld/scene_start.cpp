// The handheld's own steps of the switch to 3D and of the full-screen viewport.
#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/scene_start.h"
#include "gfx3d/scene_commands.h"

void ClearDepthForScene(Rainbows3D& renderer) { renderer.ClearDepth(); }

void FinishSwitchTo3D(Rainbows3D& renderer) { renderer.device->Enter3D(); }

void CmdViewportFullScreen() { gRainbows3D->device->SetViewport(0, 0, 0, 0); }
