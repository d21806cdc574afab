/*
 * Runs the whole game. It first loads every sprite, font and sound into its slot and sizes the
 * four asteroid arrays to ten. It then loops over the logo, title and play passes, picking each
 * one by GameState until the state is the quit state.
 */
#include "game/game_main.h"

#include "devices/commands/draw_commands.h"
#include "devices/commands/sound_commands.h"
#include "game/game_globals.h"
#include "game/highscore.h"
#include "game/logo_title.h"
#include "game/rounds.h"

double LoadGameResources() {
  // The same rock in each asteroid's slot.
  for (Step = 0; Step <= 9; Step = Step + 1) CmdLoadSprite("asteroid.bmp", Step);
  CmdLoadSprite("raumer.bmp", kCraftSprite);
  CmdLoadSprite("space.bmp", kSpaceSprite);
  CmdLoadSprite("gameover.bmp", kGameOverSprite);
  CmdLoadSprite("logo.bmp", 13);
  CmdLoadSprite("logo.bmp", 14);
  CmdLoadFont("font.bmp", kHelpFont);
  CmdLoadFont("font2.bmp", kKeyHelpFont);
  CmdLoadFont("fontbig.bmp", kBigFont);
  CmdLoadFont("fontscroller.bmp", kScoreFont);
  CmdLoadSound("explosion.wav", kExplosionSound, 1);
  CmdLoadSound("keyclick.wav", kClickSound, 1);
  CmdLoadSound("fanfare.wav", kFanfareSound, 1);
  return 0;
}

double PrepareGame() {
  LoadGameResources();
  AsteroidX.Dim(kAsteroidCount);
  AsteroidY.Dim(kAsteroidCount);
  AsteroidSpeedX.Dim(kAsteroidCount);
  AsteroidSpeedY.Dim(kAsteroidCount);
  Level = 0;
  GameState = kStateLogo;
  LoadHighscore();
  return 0;
}

double GameMain() {
  PrepareGame();
  // The play keys can set the quit state, which ends the loop once that frame's pass is done.
  while (GameState != kStateQuit) {
    if (GameState == kStateLogo) ShowLogoScreen();
    if (GameState == kStateTitle) {
      RunTitleScreen();
      // Returning here skips the play pass, so quitting at the title draws no further play frame.
      if (GameState == kStateQuit) return 0;
    }
    // The title leaves a round already started in the playing state, so the first play frame
    // follows at once.
    RunPlayPass();
  }
  return 0;
}
