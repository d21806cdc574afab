#pragma once
// Saving pixels read back from the GL as a picture file.
#include <cstdint>

// The rectangle's pixels to save: 3 bytes each (blue, green, red), rows rowLength pixels
// apart, the picture's bottom row first as GL reads it (top row first with topDown).
struct SavedPixels {
  const uint8_t* bgr = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t rowLength = 0;
  bool topDown = false;
};

// Names that are this long or longer are refused.
inline constexpr size_t kLongestSavedFileName = 1023;

// Writes a PNG when the name is more than the suffix ".png" (any letter case), else a 24-bit
// BMP. Pixels of the colour key (0xBBGGRR) are saved transparent in a PNG, when the key's red
// is not 0, and as 0x8000FF in a BMP. The new file takes the place of any old one only once it
// is whole: 1, or 0 with the old file as it was when the file cannot be written.
int SaveImageFile(const char* fileName, const SavedPixels& pixels, int32_t colourKey);

// Saves the lower left width x height pixels of the GL's back buffer (the frame being drawn)
// with SaveImageFile. 1, or 0 when there is no memory for them or the file cannot be written.
int SaveBackBuffer(const char* fileName, int32_t width, int32_t height, int32_t colourKey);
