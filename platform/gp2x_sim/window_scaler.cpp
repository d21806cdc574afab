#include "platform/gp2x_sim/window_scaler.h"

#include <cstring>

#include "platform/gp2x_sim/sim_state.h"

namespace gp2x::sim {
namespace {

constexpr int kScale = 2;

uint8_t* SurfaceRow(SDL_Surface* surface, int y) {
  return static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
}

// The second row of each pair repeats the first.
void RepeatRow(SDL_Surface* surface, int y, int bytesPerPixel) {
  std::memcpy(SurfaceRow(surface, y + 1), SurfaceRow(surface, y),
              size_t(kScreenWidth) * kScale * bytesPerPixel);
}

}  // namespace

WindowScaler::WindowScaler(const SDL_PixelFormat& format)
    : bytesPerPixel_(format.BytesPerPixel),
      red_{format.Rloss, format.Rshift},
      green_{format.Gloss, format.Gshift},
      blue_{format.Bloss, format.Bshift},
      alpha_(format.Amask) {}

void WindowScaler::Draw(const uint16_t* picture, SDL_Surface* surface) const {
  switch (bytesPerPixel_) {
    case 4:
      DrawRows<uint32_t>(picture, surface);
      break;
    case 2:
      DrawRows<uint16_t>(picture, surface);
      break;
    default:
      DrawRowsBytewise(picture, surface);
      break;
  }
}

// What SDL_MapRGB gives for the 8-bit channels of ExpandRgb565, computed in place.
template <typename Pixel>
void WindowScaler::DrawRows(const uint16_t* picture, SDL_Surface* surface) const {
  const Channel r = red_, g = green_, b = blue_;
  const uint32_t alpha = alpha_;
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint16_t* in = picture + y * kScreenWidth;
    Pixel* top = reinterpret_cast<Pixel*>(SurfaceRow(surface, y * kScale));
    Pixel* bottom = reinterpret_cast<Pixel*>(SurfaceRow(surface, y * kScale + 1));
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint32_t p = in[x];
      const uint32_t red = (p >> 8) & 0xF8, green = (p >> 3) & 0xFC, blue = (p << 3) & 0xF8;
      const Pixel value = Pixel((red >> r.loss) << r.shift | (green >> g.loss) << g.shift |
                                (blue >> b.loss) << b.shift | alpha);
      top[kScale * x] = top[kScale * x + 1] = value;
      bottom[kScale * x] = bottom[kScale * x + 1] = value;
    }
  }
}

// Pixels of one or three bytes (palettes, packed 24-bit): SDL maps each colour, and the low
// bytes of its value are stored (a little-endian machine). Slow, and only for such displays.
void WindowScaler::DrawRowsBytewise(const uint16_t* picture, SDL_Surface* surface) const {
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint16_t* in = picture + y * kScreenWidth;
    uint8_t* out = SurfaceRow(surface, y * kScale);
    for (int x = 0; x < kScreenWidth * kScale; ++x) {
      const Rgb8 rgb = ExpandRgb565(in[x / kScale]);
      const uint32_t value = SDL_MapRGB(surface->format, rgb.red, rgb.green, rgb.blue);
      std::memcpy(out + x * bytesPerPixel_, &value, bytesPerPixel_);
    }
    RepeatRow(surface, y * kScale, bytesPerPixel_);
  }
}

}  // namespace gp2x::sim
