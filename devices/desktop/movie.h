#pragma once
// The desktop's movies: an MCI window over the game's window, played while the program waits.
#include <windows.h>

#include "runtime/basic_string.h"

// Result of PlayMovieFile: played (or ended early by the user), or the file or its window
// could not be opened.
inline constexpr int kMoviePlayed = 0;
inline constexpr int kMovieNotOpened = 3;

// Plays the movie (its name resolved through the pack archive) centred in the game window's
// client area, as large as fits without changing its shape, after waiting until no key is
// typed and no pointer button is down. It plays to its end, or with loop set again and again;
// a newly typed key or a pointer button ends it early.
int PlayMovieFile(const BasicString& fileName, bool loop);

// The rectangle a movie of movieWidth x movieHeight takes in a client area of clientWidth x
// clientHeight: scaled by the smaller of the two ratios and centred. A movie without a size
// (sound only) takes an empty rectangle in the middle.
RECT MovieDestination(int movieWidth, int movieHeight, int clientWidth, int clientHeight);
