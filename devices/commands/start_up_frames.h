#pragma once
// The frames both builds' start-ups show before the program's main routine runs.

// Clears the background, sets the three frame times to now, presents once and makes the
// viewport the whole screen.
void PresentFirstFrame();

// Font 0 gets the built-in font, then "smalfont.bmp" if it loads; "Loading..." is centred in
// it for one frame step.
void ShowLoadingFrame();
