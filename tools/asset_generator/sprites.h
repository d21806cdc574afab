#pragma once

#include "picture.h"

// The game's sprites on the sprites' transparent colour.
namespace assets {

Picture Asteroid();  // "asteroid.bmp": a lumpy, cratered rock, 36 x 36
Picture Craft();     // "raumer.bmp": the player's craft, nose up, 25 x 20

}  // namespace assets
