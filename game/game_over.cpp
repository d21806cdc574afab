#include "devices/commands/draw_commands.h"
#include "devices/commands/sound_commands.h"
#include "game/game_globals.h"
#include "game/game_main.h"
#include "game/rounds.h"
#include "runtime/show_frame.h"

namespace {
// The picture holds still while Step counts up to this, then zooms until Step passes the end.
constexpr double kLastStillStep = 1;
constexpr double kLastStep = 14;
constexpr double kFramesPerStep = 7;  // StepTick counts past this
constexpr double kFramesPerZoom = 5;  // ZoomTick counts past this
}  // namespace

double RunGameOverSequence() {
  CmdPlaySound(kExplosionSound, 1, 1);
  StepTick = 0;
  Step = -25;
  Zoom = -1;
  ZoomTick = 0;
  while (GameState == kStateHit) {
    CmdSelectFont(kBigFont);
    if (Step <= kLastStillStep) CmdDrawSpriteZoomed(kGameOverSprite, 0, 0, 1, 1);
    if (Step > kLastStillStep) {
      CmdDrawSpriteZoomed(kGameOverSprite, 0, 0, Zoom, Zoom);
      ZoomTick = ZoomTick + 1;
      if (ZoomTick > kFramesPerZoom) {
        Zoom = Zoom + 1;
        ZoomTick = 0;
      }
    }
    StepTick = StepTick + 1;
    if (StepTick > kFramesPerStep) {
      Step = Step + 1;
      StepTick = 0;
    }
    if (Step > kLastStep) GameState = kStateTitle;
    CmdShowFrame();
  }
  return 0;
}
