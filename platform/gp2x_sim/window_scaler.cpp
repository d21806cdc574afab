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
    : bytesPerPixel_(format.BytesPerPixel), colours_(65536) {
  auto* mapped = const_cast<SDL_PixelFormat*>(&format);  // SDL 1.2 takes it without const
  for (uint32_t value = 0; value < colours_.size(); ++value) {
    const Rgb8 rgb = ExpandRgb565(uint16_t(value));
    colours_[value] = SDL_MapRGB(mapped, rgb.red, rgb.green, rgb.blue);
  }
}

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

template <typename Pixel>
void WindowScaler::DrawRows(const uint16_t* picture, SDL_Surface* surface) const {
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint16_t* in = picture + y * kScreenWidth;
    uint8_t* out = SurfaceRow(surface, y * kScale);
    for (int x = 0; x < kScreenWidth; ++x) {
      const Pixel pair[kScale] = {Pixel(colours_[in[x]]), Pixel(colours_[in[x]])};
      std::memcpy(out + x * sizeof pair, pair, sizeof pair);
    }
    RepeatRow(surface, y * kScale, sizeof(Pixel));
  }
}

// Pixels of one or three bytes: the low bytes of the mapped value (a little-endian machine).
void WindowScaler::DrawRowsBytewise(const uint16_t* picture, SDL_Surface* surface) const {
  for (int y = 0; y < kScreenHeight; ++y) {
    const uint16_t* in = picture + y * kScreenWidth;
    uint8_t* out = SurfaceRow(surface, y * kScale);
    for (int x = 0; x < kScreenWidth * kScale; ++x) {
      std::memcpy(out + x * bytesPerPixel_, &colours_[in[x / kScale]], bytesPerPixel_);
    }
    RepeatRow(surface, y * kScale, bytesPerPixel_);
  }
}

}  // namespace gp2x::sim
