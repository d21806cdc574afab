#include "devices/commands/draw_commands.h"
#include "game/game_globals.h"
#include "game/logo_title.h"
#include "runtime/show_frame.h"

// The held frames show nothing but the background; Step counts them from 1.
double ShowLogoScreen() {
  CmdShowPictureFaded("logo.bmp");
  for (Step = 1; Step <= 100; Step = Step + 1) CmdShowFrame();
  for (Step = 1; Step <= 200; Step = Step + 1) CmdShowFrame();
  CmdShowPictureFaded("blank.bmp");
  for (Step = 1; Step <= 100; Step = Step + 1) CmdShowFrame();
  GameState = kStateTitle;
  return 0;
}
