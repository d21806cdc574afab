#include "sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "noise.h"

namespace assets {
namespace {

struct Crater {
  double x, y, radius;
};

// Light falls from the upper left, a little towards the viewer.
constexpr double kLightX = -0.55, kLightY = -0.6, kLightZ = 0.58;

// The rock's outline: a radius that wobbles with the angle.
double RockRadius(double angle) {
  return 15.2 + 1.6 * std::sin(3 * angle + 0.7) + 1.0 * std::sin(5 * angle + 2.1) +
         0.6 * std::sin(9 * angle + 4.0);
}

// How far inside a crater (x, y) lies: 0 outside, 1 at its centre; and the crater's normal
// tilt there, which leans the other way than the rock's surface.
double CraterDepth(const Crater& crater, double x, double y, double* nx, double* ny) {
  const double dx = (x - crater.x) / crater.radius, dy = (y - crater.y) / crater.radius;
  const double d2 = dx * dx + dy * dy;
  if (d2 >= 1) return 0;
  *nx = -dx * 0.8;
  *ny = -dy * 0.8;
  return 1 - d2;
}

}  // namespace

Picture Asteroid() {
  constexpr int kSize = 36;
  constexpr double kCentre = (kSize - 1) / 2.0;
  static const Crater kCraters[] = {{12, 12, 4.5}, {23, 20, 5.5}, {14, 25, 3.2}, {25, 9, 2.6}};
  const Rgb rock{150, 128, 104}, dark{46, 38, 34};
  Picture picture(kSize, kSize, kSpriteKey);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - kCentre, dy = y - kCentre;
      const double r = std::hypot(dx, dy), limit = RockRadius(std::atan2(dy, dx));
      if (r > limit) continue;
      // A bumpy sphere: the normal of a ball, tilted by the noise and by craters.
      double nx = dx / (limit + 2), ny = dy / (limit + 2);
      const double grain = FractalNoise(x * 0.35, y * 0.35, 3, 17);
      nx += (grain - 0.5) * 0.5;
      ny += (FractalNoise(x * 0.35 + 9, y * 0.35, 3, 29) - 0.5) * 0.5;
      double shade = 1.0;
      for (const Crater& crater : kCraters) {
        double cx = 0, cy = 0;
        const double depth = CraterDepth(crater, x, y, &cx, &cy);
        if (depth > 0) {
          nx = cx;
          ny = cy;
          shade *= 0.8;
        }
      }
      const double nz = std::sqrt(std::max(0.05, 1 - nx * nx - ny * ny));
      const double light = std::max(0.0, -(nx * kLightX + ny * kLightY) + nz * kLightZ);
      const double rim = std::clamp((limit - r) / 1.5, 0.0, 1.0);  // a dark edge
      const double brightness = (0.25 + 0.85 * light) * shade * (0.55 + 0.45 * rim);
      picture.Set(x, y, Mix(dark, Scale(rock, 1.2), brightness * (0.85 + 0.3 * grain)));
    }
  }
  picture.KeepKeyExact(kSpriteKey);
  return picture;
}

Picture Craft() {
  // The left half and the middle column; the right half mirrors it.
  static const std::array<const char*, 20> kLeftHalf = {
      "............w",  //
      "...........wl",  //
      "...........lw",  //
      "..........glw",  //
      "..........gcb",  //
      "..........gbb",  //
      ".........dgBB",  //
      ".........dglw",  //
      ".........dglw",  //
      "....r...ddglw",  //
      "....r..dgglww",  //
      "...rR.dggllww",  //
      "...rRdgglllww",  //
      "..rRdggllllww",  //
      ".rRdgglllgggw",  //
      "rRddggggddddg",  //
      "rR..ddd....dg",  //
      ".....dd....dd",  //
      ".....oy......",  //
      "......o......",  //
  };
  static const std::map<char, Rgb> kPalette = {
      {'w', {240, 242, 250}}, {'l', {188, 194, 210}}, {'g', {128, 134, 150}},
      {'d', {70, 72, 88}},    {'r', {230, 46, 40}},   {'R', {140, 22, 24}},
      {'b', {80, 170, 255}},  {'B', {30, 80, 170}},   {'c', {190, 240, 255}},
      {'o', {255, 150, 30}},  {'y', {255, 236, 120}},
  };
  constexpr int kWidth = 25, kHeight = 20, kMiddle = 12;
  Picture picture(kWidth, kHeight, kSpriteKey);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x <= kMiddle; ++x) {
      const auto colour = kPalette.find(kLeftHalf[y][x]);
      if (colour == kPalette.end()) continue;
      picture.Set(x, y, colour->second);
      picture.Set(kWidth - 1 - x, y, colour->second);
    }
  }
  return picture;
}

}  // namespace assets
