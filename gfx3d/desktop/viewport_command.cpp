// The desktop's viewport command. A shadow pass ends before the viewport changes: the 2D
// drawing that follows would otherwise only count into the stencil buffer, its colour writes
// being off while the pass is on.
#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"
#include "gfx3d/rainbows3d.h"

void CmdSetViewport(double x, double y, double width, double height) {
  using draw_args::Integer;
  // Start-up makes the 3D state after the screen; before that no pass can be on.
  if (gRainbows3D != nullptr) gRainbows3D->SetShadowPassState(0);
  gRainbows->SetViewport(Integer(x), Integer(y), Integer(width), Integer(height));
}
