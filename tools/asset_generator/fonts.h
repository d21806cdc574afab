#pragma once

#include "picture.h"

// The game's bitmap fonts: 128 glyphs in a grid of 16 columns and 8 rows, black transparent.
namespace assets {

Picture SmallFont();     // "smalfont.bmp": 8 x 8, the engine's font 0
Picture HelpFont();      // "font.bmp": 8 x 10, the title's help lines
Picture KeyHelpFont();   // "font2.bmp": 12 x 12, the title's key help
Picture BigFont();       // "fontbig.bmp": 40 x 36, titles and announcements
Picture ScrollerFont();  // "fontscroller.bmp": 11 x 16, score line and credits scroller

}  // namespace assets
