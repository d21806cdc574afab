#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

namespace gp2x::sim {

// Draws the handheld's 320 x 240 RGB565 pictures into a 640 x 480 surface, every pixel as a
// 2 x 2 block in the surface's own pixel format. Each of the 65536 colours is mapped to that
// format once, when the scaler is made, so a frame costs a table look-up and the stores per
// pixel, and its second rows are copies of the first.
class WindowScaler {
 public:
  explicit WindowScaler(const SDL_PixelFormat& format);

  // The surface must be 640 x 480 in the format given, and locked when SDL asks for it.
  void Draw(const uint16_t* picture, SDL_Surface* surface) const;

 private:
  template <typename Pixel>
  void DrawRows(const uint16_t* picture, SDL_Surface* surface) const;
  void DrawRowsBytewise(const uint16_t* picture, SDL_Surface* surface) const;

  int bytesPerPixel_;
  std::vector<uint32_t> colours_;  // by RGB565 value
};

}  // namespace gp2x::sim
