#pragma once

// The game's main routine: loads the resources, then runs passes of the logo, the title and
// play until the player quits. The program ends when it returns.
double GameMain();

// The main routine's start: the resources in their slots, the asteroid arrays, level 0,
// the logo state and the highscore from "hc.txt".
double PrepareGame();

// Sprites 0-14, fonts 1-4 and sounds 0-2 from the program's directory.
double LoadGameResources();

// Slots of the loaded resources.
inline constexpr double kCraftSprite = 10;
inline constexpr double kSpaceSprite = 11;
inline constexpr double kGameOverSprite = 12;
inline constexpr double kHelpFont = 1;
inline constexpr double kBigFont = 2;
inline constexpr double kScoreFont = 3;
inline constexpr double kKeyHelpFont = 4;
inline constexpr double kExplosionSound = 0;
inline constexpr double kClickSound = 1;
inline constexpr double kFanfareSound = 2;
