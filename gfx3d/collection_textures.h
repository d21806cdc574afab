#pragma once
// What the object loader needs of the build's 2D device and OpenGL.
#include <cstdint>

struct RGBAImage;

// Per build: an OpenGL texture of the picture for the parts of a collection, transparent where
// the picture is; 0 when none can be made.
uint32_t MakeCollectionTexture(const RGBAImage& image, int32_t colourKey);
