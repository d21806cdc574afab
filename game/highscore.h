#pragma once

// The best score lives in "hc.txt" in the program's directory: one number line, read and
// written through file channel 1. A missing file ends the program with runtime error 3 on
// reading, since the game ships one.
double LoadHighscore();
double SaveHighscore();
