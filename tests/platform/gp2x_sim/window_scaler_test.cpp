#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gp2x_sim/window_scaler.h"

namespace {

using gp2x::sim::WindowScaler;

// A picture whose every pixel differs from its neighbours, white and black included.
std::vector<uint16_t> Picture() {
  std::vector<uint16_t> picture(320 * 240);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) picture[y * 320 + x] = uint16_t((x * 0x41 + y * 0x801) ^ (x * y));
  }
  picture[0] = 0xFFFF;
  picture[1] = 0;
  return picture;
}

// The surface pixel read back as RGB565 (the channels' top bits).
uint16_t PixelAs565(SDL_Surface* surface, int x, int y) {
  const int bytes = surface->format->BytesPerPixel;
  uint32_t value = 0;
  std::memcpy(&value, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes,
              bytes);
  uint8_t r, g, b;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

}  // namespace

// Windows come in the display's own format: every pixel of the picture becomes a 2 x 2 block
// of its colour in each of them.
TEST(WindowScaler, DrawsEachPixelAsATwoByTwoBlockInTheSurfacesFormat) {
  const struct {
    int bits;
    uint32_t red, green, blue;
  } formats[] = {{32, 0xFF0000, 0x00FF00, 0x0000FF},
                 {32, 0x0000FF, 0x00FF00, 0xFF0000},
                 {24, 0xFF0000, 0x00FF00, 0x0000FF},
                 {16, 0xF800, 0x07E0, 0x001F},
                 {16, 0x7C00, 0x03E0, 0x001F}};
  const std::vector<uint16_t> picture = Picture();
  for (const auto& f : formats) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, f.bits, f.red, f.green, f.blue, 0);
    ASSERT_NE(surface, nullptr);
    const WindowScaler scaler(*surface->format);
    scaler.Draw(picture.data(), surface);
    // 15-bit surfaces keep five bits of green: the lowest of RGB565's six is not compared.
    const uint16_t greenBits = f.green == 0x03E0 ? 0xFFDF : 0xFFFF;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint16_t expected = picture[(y / 2) * 320 + x / 2] & greenBits;
        ASSERT_EQ(PixelAs565(surface, x, y) & greenBits, expected)
            << f.bits << " bits, red 0x" << std::hex << f.red << std::dec << " at " << x << ","
            << y;
      }
    }
    SDL_FreeSurface(surface);
  }
}
