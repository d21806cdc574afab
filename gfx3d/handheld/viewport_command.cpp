// The handheld's viewport command: its 3D layer records its shadow pass and draws none, so the
// viewport is all there is to change.
#include "devices/commands/draw_command_args.h"
#include "devices/commands/draw_commands.h"
#include "devices/open_gl_rainbows.h"

void CmdSetViewport(double x, double y, double width, double height) {
  using draw_args::Integer;
  gRainbows->SetViewport(Integer(x), Integer(y), Integer(width), Integer(height));
}
