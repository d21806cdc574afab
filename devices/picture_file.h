#pragma once
// Reading a picture file the way every loader of the 2D devices does it.
#include <cstdint>

struct RGBAImage;

// Reads the named file as BMP, else as PNG, turning pixels of the colour key (0xBBGGRR, -1 for
// none) transparent. 1 when a picture of at least one pixel was read, else 0 with the image
// empty.
int LoadPictureFile(RGBAImage& image, const char* fileName, int32_t colourKey);
