#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// The desktop program's icon: the player's craft in front of an asteroid, on the sprites'
// transparent colour.
namespace assets {

// The icon drawn at size x size pixels.
Picture ProgramIcon(int size);

// An icon file holding each picture as a 32-bit image; pixels of the key colour become fully
// transparent, every other pixel opaque. Pictures are at most 256 pixels a side.
std::vector<uint8_t> EncodeIco(const std::vector<Picture>& pictures, Rgb key);

// Writes the icon at 32 x 32 and 16 x 16 pixels; false when it could not be written.
bool SaveProgramIcon(const std::string& path);

}  // namespace assets
