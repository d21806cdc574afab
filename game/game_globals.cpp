/*
 * Defines the game's globals; all start at 0 except the craft's corner (270, 200), a shield of 200
 * frames and music step 5.
 */
#include "game/game_globals.h"

double GameState = 0;
double Points = 0;
double Highscore = 0;
double Counter = 0;
double Level = 0;
double Speed = 0;
double PlayerX = 270;
double PlayerY = 200;
double Shield = 200;
double MusicLevel = 5;
double MusicVolume = 0;
double Step = 0;
double RoundIndex = 0;
double StepTick = 0;
double ZoomTick = 0;
double Zoom = 0;
double TitleAngle = 0;
double ScrollX = 0;
double ScrollTick = 0;
double ScrollDelay = 0;

BasicArray<double> AsteroidX;
BasicArray<double> AsteroidY;
BasicArray<double> AsteroidSpeedX;
BasicArray<double> AsteroidSpeedY;
