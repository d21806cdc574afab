/*
 * Runs the title screen. On entry it starts the music, saves a beaten highscore and resets the
 * level and the credits scroller. Each frame it draws the texts and lines, turns two asteroid
 * sprites, scrolls the credits and reads the start, quit and volume keys, until the state changes.
 * On a start it clears the points and starts a round.
 */
#include "devices/commands/draw_commands.h"
#include "devices/commands/input_commands.h"
#include "devices/commands/sound_commands.h"
#include "game/game_globals.h"
#include "game/game_main.h"
#include "game/highscore.h"
#include "game/logo_title.h"
#include "game/rounds.h"
#include "runtime/show_frame.h"
#include "runtime/string_operators.h"

// Printed in the score font at y 222, below the line at 215.
const char* const kCreditsLine =
    "SKARNFELD V1.0   ***   Code, pictures, lettering, sounds and music by Corvane Softworks"
    "   ***   Steer with the stick, wait for the shield to fade and stay clear of the rocks"
    "   ***   Greetings to everyone who keeps a GP2X in the pocket!    ***   ";

namespace {

// PC scan codes of the title's keys, and the handheld buttons that answer them.
constexpr double kKeyEnter = 28;       // Start
// The same code quits in play, so this key leaves from both screens.
constexpr double kKeyRightShift = 54;  // R
// Page up lowers the music step and page down raises it, one step for every frame the key is held.
constexpr double kKeyPageUp = 201;     // a volume button
constexpr double kKeyPageDown = 209;   // the other volume button

// Blue 255, green 100, red 100.
constexpr double kLineColour = 0xFF6464;

constexpr double kHighestMusicLevel = 11;

// Credits scroller: it starts just right of the screen and starts over once far out left.
constexpr double kScrollStartX = 321;
constexpr double kScrollEndX = -2700;

}  // namespace

double DrawTitleTexts() {
  CmdSelectFont(kBigFont);
  CmdPrintText("SKARN", 65, 1);
  CmdPrintText("FELD", 65, 40);
  // The lines at y 140, 200 and 215 frame the key help and the highscore row.
  CmdDrawLine(3, 140, 317, 140, kLineColour);
  CmdDrawLine(3, 200, 317, 200, kLineColour);
  CmdDrawLine(3, 215, 317, 215, kLineColour);
  CmdSelectFont(kHelpFont);
  CmdPrintText("Avoid being hit in the", 9, 95);
  CmdPrintText("skarnfeld and survive", 9, 105);
  CmdPrintText("as long as you can ...!", 9, 115);
  CmdPrintText(Concat("Highscore : ", Highscore), 60, 200);
  CmdSelectFont(kKeyHelpFont);
  CmdPrintText("Start Game = Start Button", 10, 150);
  CmdPrintText("Menue = Select Button", 35, 162);
  CmdPrintText("Quit Game = Right Shift", 20, 174);
  return 0;
}

double SpinTitleAsteroids() {
  // Slots 1 and 2 hold the asteroid picture from LoadGameResources, drawn near the top corners.
  CmdDrawSpriteRotated(1, 10, 20, TitleAngle);
  CmdDrawSpriteRotated(2, 270, 20, TitleAngle);
  TitleAngle = TitleAngle - 1;
  // The angle is a whole number stepping by 1, so it meets -360 exactly and wraps to 0.
  if (TitleAngle == -360) TitleAngle = 0;
  return 0;
}

double ScrollCredits() {
  CmdSelectFont(kScoreFont);
  ScrollTick = ScrollTick + 1;
  // With ScrollDelay 1 the tick goes 0 to 1 on the first frame (no move), then reaches 2 and
  // resets to 1 each frame, so the text moves one pixel on every later frame.
  if (ScrollTick > ScrollDelay) {
    ScrollX = ScrollX - 1;
    ScrollTick = 1;
  }
  // 321 to -2701 is 3022 moves; the text then jumps back just off the right edge.
  if (ScrollX < kScrollEndX) ScrollX = kScrollStartX;
  CmdPrintText(kCreditsLine, ScrollX, 222);
  return 0;
}

double ReadTitleKeys() {
  // Start is tested before quit, so holding both quits.
  if (CmdKeyDown(kKeyEnter) == 1) {
    GameState = kStatePlaying;
    CmdPlaySound(kClickSound, 1, 1);
  }
  if (CmdKeyDown(kKeyRightShift) == 1) {
    GameState = kStateQuit;
    CmdPlaySound(kClickSound, 1, 1);
  }
  if (CmdKeyDown(kKeyPageUp) == 1) MusicLevel = MusicLevel - 1;
  if (CmdKeyDown(kKeyPageDown) == 1) MusicLevel = MusicLevel + 1;
  return 0;
}

// Steps 1 to 11 give the volumes 0 to 1 in tenths; step 0, or a step just pushed past either
// end, leaves the volume as it was.
double SetTitleMusicVolume() {
  if (MusicLevel == 1) MusicVolume = 0;
  if (MusicLevel == 2) MusicVolume = 0.1;
  if (MusicLevel == 3) MusicVolume = 0.2;
  if (MusicLevel == 4) MusicVolume = 0.3;
  if (MusicLevel == 5) MusicVolume = 0.4;
  if (MusicLevel == 6) MusicVolume = 0.5;
  if (MusicLevel == 7) MusicVolume = 0.6;
  if (MusicLevel == 8) MusicVolume = 0.7;
  if (MusicLevel == 9) MusicVolume = 0.8;
  if (MusicLevel == 10) MusicVolume = 0.9;
  if (MusicLevel == 11) MusicVolume = 1;
  // The clamps come after the table, so a step pushed to 12 or -1 keeps the old volume for that
  // frame and is 11 or 0 from the next.
  if (MusicLevel > kHighestMusicLevel) MusicLevel = kHighestMusicLevel;
  if (MusicLevel < 0) MusicLevel = 0;
  // The volume is set again every frame, even when unchanged.
  CmdSetMusicVolume(MusicVolume);
  return 0;
}

double RunTitleScreen() {
  // The music starts on each entry and stops on leaving, whether to play or to quit.
  CmdPlayMusic("music.mp3");
  // Level 0 means each game starts with only asteroid 0 in play.
  Level = 0;
  ScrollTick = 0;
  ScrollDelay = 1;
  ScrollX = kScrollStartX;
  // Points still holds the last game's score; a better one is kept and written to hc.txt before
  // the first title frame.
  if (Points > Highscore) {
    Highscore = Points;
    SaveHighscore();
  }
  while (GameState == kStateTitle) {
    DrawTitleTexts();
    SpinTitleAsteroids();
    ScrollCredits();
    ReadTitleKeys();
    SetTitleMusicVolume();
    CmdShowFrame();
  }
  CmdStopMusic();
  // Quitting skips the round set-up; a start clears the score and runs the 200 GET READY frames
  // before returning in the playing state.
  if (GameState == kStateQuit) return 0;
  Points = 0;
  StartRound();
  return 0;
}
