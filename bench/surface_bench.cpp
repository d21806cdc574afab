// The handheld's 2D drawing side by side with SDL 1.2 (and SDL_gfx for rotation): the same
// sprites drawn at the same places on a 320 x 240 RGB565 screen by both, in one run. After the
// timings a table gives, for every case, the engine's time divided by SDL's (below 1.0: the
// engine is faster).
#include <SDL.h>
#include <SDL_rotozoom.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "devices/handheld/surface565.h"
#include "devices/handheld/video_driver.h"
#include "devices/rgba_image.h"
#include "bench/ratio_reporter.h"
#include "platform/gp2x_sim/gp2x_sim.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// Both engines treat this value as the transparent colour: Ball and Checkerboard write it around
// their shapes, and the SDL sprites and collision tests set it as the surface colour key.
constexpr uint16_t kKey = rgb565::kDefaultKey;

// A picture both engines draw: its RGB565 pixels, key pixels marking the transparent ones.
struct Picture {
  int width = 0;
  int height = 0;
  // Row-major, width * height entries, pixel (x, y) at y * width + x.
  std::vector<uint16_t> pixels;
};

// A ball: opaque inside the circle, key around it, shaded so no two rows are alike.
Picture Ball(int side) {
  Picture picture{side, side, std::vector<uint16_t>(size_t(side) * side)};
  // Pixel centres (x + 0.5) are tested against the radius; for side 32, r = 16, and corner pixel
  // (0, 0) gives 15.5² + 15.5² = 480.5 > 256, so it becomes key.
  const double r = side / 2.0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      const bool inside = dx * dx + dy * dy < r * r;
      // Red takes x * 2 in five bits and green y * 2 in six, so red wraps every 16 columns (x = 16
      // gives 32 & 0x1F = 0); blue is fixed at 0x10.
      picture.pixels[size_t(y) * side + x] =
          inside ? uint16_t((x * 2 & 0x1F) << 11 | (y * 2 & 0x3F) << 5 | 0x10) : kKey;
    }
  }
  return picture;
}

// The same shading with no key pixel at all.
Picture Block(int side) {
  // Ball is called only to size the picture and its buffer; every pixel is overwritten below.
  Picture picture = Ball(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.pixels[size_t(y) * side + x] = uint16_t(x << 11 | y << 5 | 9);
  }
  return picture;
}

// Opaque where (x + y) has the given parity: two of them side by side never touch.
Picture Checkerboard(int side, int parity) {
  // As in Block, Ball only supplies the size and buffer.
  Picture picture = Ball(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // 0x07E0 is the full green field of RGB565 with red and blue at zero.
      picture.pixels[size_t(y) * side + x] = (x + y) % 2 == parity ? uint16_t(0x07E0) : kKey;
    }
  }
  return picture;
}

// Each 565 field is shifted up to eight bits with zero low bits (0xF800 becomes 248, 0, 0); key
// pixels get alpha 0 and all others 255 before FromImage receives the image with the key colour.
Surface565 ToSurface(const Picture& picture) {
  RGBAImage image;
  image.Allocate(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint16_t p = picture.pixels[size_t(y) * picture.width + x];
      uint8_t* rgba = image.Pixel(x, y);
      rgba[0] = uint8_t((p >> 11) << 3);
      rgba[1] = uint8_t(((p >> 5) & 0x3F) << 2);
      rgba[2] = uint8_t((p & 0x1F) << 3);
      rgba[3] = p == kKey ? 0 : 255;
    }
  }
  Surface565 surface;
  surface.FromImage(image, rgb565::ToColour(kKey));
  return surface;
}

SDL_Surface* NewSdlSurface(int width, int height) {
  // These masks give the same RGB565 layout as Picture, with no alpha mask.
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

SDL_Surface* ToSdl(const Picture& picture) {
  SDL_Surface* surface = NewSdlSurface(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // Rows are reached through pitch, which can exceed width * 2 bytes.
    auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < picture.width; ++x) row[x] = picture.pixels[size_t(y) * picture.width + x];
  }
  return surface;
}

// Where each iteration draws: a grid over the whole screen, the outer ones cut by its edges.
std::vector<SDL_Rect> Placements(int side) {
  std::vector<SDL_Rect> places;
  // Starting half a sprite off screen at a step of 24, side 32 gives 14 columns (-16 … 296) and 11
  // rows (-16 … 224), 154 places; sprites overlap because the step is smaller than the side.
  for (int y = -side / 2; y < kScreenHeight; y += 24) {
    for (int x = -side / 2; x < kScreenWidth; x += 24) {
      // SDL 1.2 rectangles hold signed 16-bit positions and unsigned 16-bit sizes.
      places.push_back({Sint16(x), Sint16(y), Uint16(side), Uint16(side)});
    }
  }
  return places;
}

struct Scene {
  Picture ball32 = Ball(32);
  Picture block32 = Block(32);
  Picture ball64 = Ball(64);
  Picture evenBoard = Checkerboard(32, 0);
  Picture oddBoard = Checkerboard(32, 1);
  std::vector<SDL_Rect> places32 = Placements(32);
  std::vector<SDL_Rect> places64 = Placements(64);
  SDL_Surface* sdlScreen = nullptr;

  // The simulator is reset and gVideo opened at the screen size; the SDL screen is a separate
  // software surface of the same size, so both sides draw into 320 x 240.
  Scene() {
    gp2x::sim::Reset();
    gp2x::sim::SetDisplay(gp2x::sim::DisplayMode::None);
    gVideo.Open(0, kScreenWidth, kScreenHeight, 0);
    sdlScreen = NewSdlSurface(kScreenWidth, kScreenHeight);
  }
};

Scene& TheScene() {
  // Built on first use and shared by every benchmark, so pictures and screens are made once per
  // run.
  static Scene scene;
  return scene;
}

void CountPixels(benchmark::State& state, const std::vector<SDL_Rect>& places, int side) {
  // Counts the whole sprite area at every place, clipped and key pixels included: 154 × 32 × 32 =
  // 157,696 per iteration for the 32-pixel cases.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(places.size()) * side * side);
}

// --- Blits -------------------------------------------------------------------------------

void EngineBlits(benchmark::State& state, const Picture& picture, int blend) {
  Scene& scene = TheScene();
  const Surface565 sprite = ToSurface(picture);
  // Alpha128_Engine passes -128 and Additive128_Engine 128; the blend is put back to 0 after the
  // loop so later cases start unblended.
  gVideo.SetBlend(blend);
  for (auto _ : state) {
    for (const SDL_Rect& place : scene.places32) sprite.Blit(place.x, place.y);
    // Inside the timed loop, so each iteration lasts until gVideo reports the blitter idle.
    gVideo.WaitBlitterIdle();
    benchmark::DoNotOptimize(gVideo.backBuffer[0]);
  }
  gVideo.SetBlend(0);
  CountPixels(state, scene.places32, picture.width);
}

enum class SdlMode { Opaque, Keyed, KeyedRle, Alpha };

void SdlBlits(benchmark::State& state, const Picture& picture, SdlMode mode) {
  Scene& scene = TheScene();
  SDL_Surface* sprite = ToSdl(picture);
  // Opaque sets no flag; each other mode sets exactly one of these.
  if (mode == SdlMode::Keyed) SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, kKey);
  if (mode == SdlMode::KeyedRle) SDL_SetColorKey(sprite, SDL_SRCCOLORKEY | SDL_RLEACCEL, kKey);
  if (mode == SdlMode::Alpha) SDL_SetAlpha(sprite, SDL_SRCALPHA, 128);
  for (auto _ : state) {
    // The rectangle is copied for each blit because SDL_BlitSurface writes the clipped rectangle
    // back into it, which would shrink the shared placements.
    for (SDL_Rect place : scene.places32) SDL_BlitSurface(sprite, nullptr, scene.sdlScreen, &place);
    benchmark::DoNotOptimize(static_cast<uint16_t*>(scene.sdlScreen->pixels)[0]);
  }
  SDL_FreeSurface(sprite);
  CountPixels(state, scene.places32, picture.width);
}

void Opaque_Engine(benchmark::State& s) { EngineBlits(s, TheScene().block32, 0); }
void Opaque_SDL(benchmark::State& s) { SdlBlits(s, TheScene().block32, SdlMode::Opaque); }
void Keyed_Engine(benchmark::State& s) { EngineBlits(s, TheScene().ball32, 0); }
void Keyed_SDL(benchmark::State& s) { SdlBlits(s, TheScene().ball32, SdlMode::Keyed); }
void Keyed_SDL_RLE(benchmark::State& s) { SdlBlits(s, TheScene().ball32, SdlMode::KeyedRle); }
void Alpha128_Engine(benchmark::State& s) { EngineBlits(s, TheScene().block32, -128); }
void Alpha128_SDL(benchmark::State& s) { SdlBlits(s, TheScene().block32, SdlMode::Alpha); }
// SDL 1.2 has no additive blit; its per-surface alpha blit is the nearest blend it offers.
void Additive128_Engine(benchmark::State& s) { EngineBlits(s, TheScene().block32, 128); }
void Additive128_SDL(benchmark::State& s) { SdlBlits(s, TheScene().block32, SdlMode::Alpha); }

// --- Rotation ----------------------------------------------------------------------------

constexpr double kAngle = 30.0;

void RotateDraw_Engine(benchmark::State& state) {
  Scene& scene = TheScene();
  const Surface565 sprite = ToSurface(scene.ball64);
  // Kept across iterations and handed back to RotoZoom each time, while the SDL side allocates a
  // new surface per iteration.
  Surface565 turned;
  for (auto _ : state) {
    sprite.RotoZoom(kAngle, turned);
    // Centres the turned picture on where the 64-pixel ball would sit at (128, 88): a turned width
    // of 88 gives x = 128 - 12 = 116.
    turned.Blit(128 - (turned.width - 64) / 2, 88 - (turned.height - 64) / 2);
    gVideo.WaitBlitterIdle();
  }
}

void RotateDraw_SDL(benchmark::State& state) {
  Scene& scene = TheScene();
  SDL_Surface* sprite = ToSdl(scene.ball64);
  SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, kKey);
  for (auto _ : state) {
    SDL_Surface* turned = rotozoomSurface(sprite, kAngle, 1.0, SMOOTHING_OFF);
    // SDL_BlitSurface reads only x and y of the destination rectangle, so the zero size is fine.
    SDL_Rect place{Sint16(128 - (turned->w - 64) / 2), Sint16(88 - (turned->h - 64) / 2), 0, 0};
    SDL_BlitSurface(turned, nullptr, scene.sdlScreen, &place);
    SDL_FreeSurface(turned);
  }
  SDL_FreeSurface(sprite);
}

// Rotation alone, without drawing, to separate its cost from the blit in RotateDraw.
void Rotate_Engine(benchmark::State& state) {
  const Surface565 sprite = ToSurface(TheScene().ball64);
  Surface565 turned;
  for (auto _ : state) {
    sprite.RotoZoom(kAngle, turned);
    benchmark::DoNotOptimize(turned.pixels[0]);
  }
}

void Rotate_SDL(benchmark::State& state) {
  SDL_Surface* sprite = ToSdl(TheScene().ball64);
  SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, kKey);
  for (auto _ : state) {
    SDL_Surface* turned = rotozoomSurface(sprite, kAngle, 1.0, SMOOTHING_OFF);
    benchmark::DoNotOptimize(turned->pixels);
    SDL_FreeSurface(turned);
  }
  SDL_FreeSurface(sprite);
}

// --- Collision ---------------------------------------------------------------------------

// Pixel-exact collision the way SDL programs do it: the overlap of the two rectangles, then
// every position through the surfaces' formats and colour keys.
Uint32 SdlPixel(const SDL_Surface* surface, int x, int y) {
  const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                   x * surface->format->BytesPerPixel;
  // Every surface built here is 16-bit, so case 2 is the one taken; the default case assembles
  // three bytes low first.
  switch (surface->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 4: return *reinterpret_cast<const Uint32*>(p);
    default: return Uint32(p[0] | p[1] << 8 | p[2] << 16);
  }
}

bool SdlOpaque(const SDL_Surface* surface, int x, int y) {
  // A surface without the colour-key flag counts every pixel as opaque.
  return !(surface->flags & SDL_SRCCOLORKEY) || SdlPixel(surface, x, y) != surface->format->colorkey;
}

bool SdlCollide(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by) {
  // The overlap in shared coordinates; at (100, 100) and (116, 100) with 32-pixel sides this is x
  // 116 to 132 and y 100 to 132, 16 × 32 = 512 positions.
  const int left = std::max(ax, bx), right = std::min(ax + a->w, bx + b->w);
  const int top = std::max(ay, by), bottom = std::min(ay + a->h, by + b->h);
  // Disjoint rectangles return before any surface is locked.
  if (right <= left || bottom <= top) return false;
  // Locking comes before reading pixels, and unlocking happens in reverse order once the scan
  // ends.
  SDL_LockSurface(a);
  SDL_LockSurface(b);
  bool hit = false;
  // The scan stops at the first position opaque in both.
  for (int y = top; y < bottom && !hit; ++y) {
    for (int x = left; x < right && !hit; ++x) {
      hit = SdlOpaque(a, x - ax, y - ay) && SdlOpaque(b, x - bx, y - by);
    }
  }
  SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return hit;
}

// Two balls overlapping by half meet in the middle of the overlap; two checkerboards of
// opposite parity never meet, so every one of the 16 x 32 positions is tested.
void CollideEngine(benchmark::State& state, const Picture& first, const Picture& second) {
  const Surface565 a = ToSurface(first), b = ToSurface(second);
  // The same positions as CollideSdl, so both test the same overlap.
  for (auto _ : state) benchmark::DoNotOptimize(a.Collides(100, 100, b, 116, 100));
}

void CollideSdl(benchmark::State& state, const Picture& first, const Picture& second) {
  SDL_Surface* a = ToSdl(first);
  SDL_Surface* b = ToSdl(second);
  SDL_SetColorKey(a, SDL_SRCCOLORKEY, kKey);
  SDL_SetColorKey(b, SDL_SRCCOLORKEY, kKey);
  for (auto _ : state) benchmark::DoNotOptimize(SdlCollide(a, 100, 100, b, 116, 100));
  SDL_FreeSurface(b);
  SDL_FreeSurface(a);
}

void CollideHit_Engine(benchmark::State& s) { CollideEngine(s, TheScene().ball32, TheScene().ball32); }
void CollideHit_SDL(benchmark::State& s) { CollideSdl(s, TheScene().ball32, TheScene().ball32); }
void CollideMiss_Engine(benchmark::State& s) {
  CollideEngine(s, TheScene().evenBoard, TheScene().oddBoard);
}
void CollideMiss_SDL(benchmark::State& s) { CollideSdl(s, TheScene().evenBoard, TheScene().oddBoard); }

// RatioReporter pairs names by the part before "_Engine": Keyed_Engine is divided by both
// Keyed_SDL and Keyed_SDL_RLE.
BENCHMARK(Opaque_Engine);
BENCHMARK(Opaque_SDL);
BENCHMARK(Keyed_Engine);
BENCHMARK(Keyed_SDL);
BENCHMARK(Keyed_SDL_RLE);
BENCHMARK(Alpha128_Engine);
BENCHMARK(Alpha128_SDL);
BENCHMARK(Additive128_Engine);
BENCHMARK(Additive128_SDL);
BENCHMARK(RotateDraw_Engine);
BENCHMARK(RotateDraw_SDL);
BENCHMARK(Rotate_Engine);
BENCHMARK(Rotate_SDL);
BENCHMARK(CollideHit_Engine);
BENCHMARK(CollideHit_SDL);
BENCHMARK(CollideMiss_Engine);
BENCHMARK(CollideMiss_SDL);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithRatios(argc, argv); }
