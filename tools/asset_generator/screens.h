#pragma once

#include "picture.h"

// The game's full-screen pictures, 320 x 240.
namespace assets {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

Picture StarField();    // "space.bmp": the play background
Picture Logo();         // "logo.bmp": the makers' logo shown at start
Picture Backdrop();     // "blank.bmp": the quiet background under the title and everything after
Picture GameOver();     // "gameover.bmp": lettering on the transparent colour

}  // namespace assets
