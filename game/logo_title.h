#pragma once

// The logo shown once at start, and the title screen the game returns to after every game.

// Cross-fades to the logo, holds it, fades to the quiet background that stays under every
// later frame; ends in the title state.
double ShowLogoScreen();

// Plays the music and runs the title frames while the state is the title's; leaves with a
// started round, or with the quit state.
double RunTitleScreen();

// Parts of one title frame, in their order.
double DrawTitleTexts();      // title, lines and help texts
double SpinTitleAsteroids();  // sprites 1 and 2, turning one degree a frame
double ScrollCredits();       // moves and prints the credits line
double ReadTitleKeys();       // start, quit and the volume buttons
double SetTitleMusicVolume(); // the volume step to the music volume

// The scrolling credits line: 245 characters.
extern const char* const kCreditsLine;
