#pragma once

#include <SDL/SDL.h>

#include <cstdint>

namespace gp2x::sim {

// Draws the handheld's 320 x 240 RGB565 pictures into a 640 x 480 surface, every pixel as a
// 2 x 2 block in the surface's own pixel format. For pixels of two and four bytes (every
// true-colour display) the conversion is a few shifts and masks that the compiler does for
// several pixels at once, and the second row of each pair is a copy of the first.
class WindowScaler {
 public:
  explicit WindowScaler(const SDL_PixelFormat& format);

  // The surface must be 640 x 480 in the format given, and locked when SDL asks for it.
  void Draw(const uint16_t* picture, SDL_Surface* surface) const;

 private:
  // Where a channel's 8-bit value goes: its low `loss` bits dropped, then shifted up.
  struct Channel {
    uint32_t loss;
    uint32_t shift;
  };

  template <typename Pixel>
  void DrawRows(const uint16_t* picture, SDL_Surface* surface) const;
  void DrawRowsBytewise(const uint16_t* picture, SDL_Surface* surface) const;

  int bytesPerPixel_;
  Channel red_, green_, blue_;
  uint32_t alpha_;  // set in every pixel, as SDL_MapRGB does
};

}  // namespace gp2x::sim
