#pragma once

#include <cstdint>

#include "runtime/basic_array.h"
#include "runtime/number_convert.h"
#include "runtime/runtime_error.h"

// The game's variables. As in every compiled program of the dialect each one is a global
// number (loop counters and indices too), compared exactly.

// What the main loop is doing.
inline constexpr double kStatePlaying = 0;
inline constexpr double kStateHit = 20;
inline constexpr double kStateLogo = 30;
inline constexpr double kStateTitle = 90;
inline constexpr double kStateQuit = 99;

extern double GameState;
extern double Points;       // score of the running game: one per played frame
extern double Highscore;    // best score, kept in "hc.txt"
extern double Counter;      // frames left in the level
extern double Level;
extern double Speed;        // the craft's step per frame and key
extern double PlayerX;      // the craft's top-left corner
extern double PlayerY;
extern double Shield;       // frames of protection left
extern double MusicLevel;   // title music volume step, 0 to 11
extern double MusicVolume;  // 0.0 to 1.0
extern double Step;         // shared counter of waits, the asteroid loops and the game over
extern double RoundIndex;   // asteroid index while a round is set up
extern double StepTick;     // counters and zoom of the game-over sequence
extern double ZoomTick;
extern double Zoom;
extern double TitleAngle;   // rotation of the title's asteroids
extern double ScrollX;      // the credits scroller
extern double ScrollTick;
extern double ScrollDelay;

// The ten asteroids: sprite positions and steps per frame.
inline constexpr double kAsteroidCount = 10;
extern BasicArray<double> AsteroidX;
extern BasicArray<double> AsteroidY;
extern BasicArray<double> AsteroidSpeedX;
extern BasicArray<double> AsteroidSpeedY;

// An element as compiled code reaches it: the index truncated and checked on the spot; a
// negative index, an array without data or an index past the end stores runtime error 9 and
// ends the program.
inline double& Element(BasicArray<double>& array, double index) {
  const int32_t i = NumberToInt32(index);
  if (i < 0 || array.Data() == nullptr || i >= array.Shape().size0) {
    SetRuntimeError(kErrorSubscript);
    EndProgram();
  }
  return array.Data()[i];
}
