#pragma once

// Rounds and play: the set-up and announcement of a round, one frame of play, and the
// sequence after a fatal hit.

// New asteroids, the craft in the middle with a full shield and the level counter, then 200
// frames of "GET READY"; ends in the playing state.
double StartRound();

// One frame of play.
double RunPlayPass();

// The explosion and the zooming game-over picture, frame by frame; ends in the title state.
double RunGameOverSequence();

// The x step of the new asteroid RoundIndex, by level.
double ChooseAsteroidStepX();

// Parts of the play pass, in their order.
double MoveAsteroids();         // all ten, bouncing off a band round the screen
double DrawAndTestAsteroids();  // those in play at this level; a touch is a hit
double ReadPlayKeys();          // quit, menu and the stick
double KeepCraftOnScreen();
double DrawScoreLine();         // "Counter= ..." and "Points= ..." with the current font
