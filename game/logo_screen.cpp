#include "devices/commands/draw_commands.h"
#include "game/game_globals.h"
#include "game/logo_title.h"
#include "runtime/show_frame.h"

namespace {

// Shows count frames with nothing drawn on the background; Step counts them from 1.
void HoldFrames(double count) {
  for (Step = 1; Step <= count; Step = Step + 1) CmdShowFrame();
}

}  // namespace

double ShowLogoScreen() {
  CmdShowPictureFaded("logo.bmp");
  HoldFrames(100);
  HoldFrames(200);
  CmdShowPictureFaded("blank.bmp");
  HoldFrames(100);
  GameState = kStateTitle;
  return 0;
}
