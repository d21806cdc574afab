#pragma once
// Reading back what the screen shows, for tests of the desktop's frames.
#include <cstdint>
#include <string>
#include <vector>

// An area of the frame as RGB bytes, rows from the bottom up as GL reads them.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // exactly width x height x 3 bytes
  bool overran = false;      // GL wrote past the area's bytes

  // The colour 0xBBGGRR of the pixel, counted from the bottom left.
  uint32_t Colour(int x, int y) const;
  // "BBGGRR" in hexadecimal when every pixel has that colour, else "mixed".
  std::string UniformColourText() const;
};

// Reads the area from the GL's back buffer (the frame being drawn), with rows packed without
// padding: GL's default alignment of 4 pads each row of an odd-width RGB area, and a buffer
// sized to the area is then overrun.
FramePixels ReadFramePixels(int x, int y, int width, int height);

// What the window shows of its inside, read through the system's drawing functions: the frame
// presented last. (The GL's front buffer cannot be read back on every platform.)
FramePixels ReadShownPixels(void* window, int width, int height);
