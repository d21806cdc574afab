/*
 * Draws the full-screen pictures by layering a vertical gradient, gas clouds, stars, a shaded
 * planet with an optional ring, and large lettering, each layer blended over the last. Fixed seeds
 * make every run produce the same pixels. StarField and GameOver finish with KeepKeyExact, so only
 * pixels that are exactly the sprite key can read as transparent. GameOver starts filled with that
 * key and marks it transparent, so its letter edges never mix with it.
 */
#include "screens.h"

#include <algorithm>
#include <cmath>

#include "mask.h"
#include "noise.h"

namespace assets {
namespace {

void FillVertical(Picture& picture, Rgb top, Rgb bottom) {
  for (int y = 0; y < picture.height(); ++y) {
    // The top row gets exactly top and the last row exactly bottom.
    const Rgb colour = Mix(top, bottom, double(y) / (picture.height() - 1));
    for (int x = 0; x < picture.width(); ++x) picture.Set(x, y, colour);
  }
}

// Faint clouds of gas in two colours.
void AddNebula(Picture& picture, Rgb first, Rgb second, double strength, uint32_t seed) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const double n = FractalNoise(x / 70.0, y / 70.0, 5, seed);
      // The shifted position and seed + 7 make the tint independent of the density.
      const double tint = FractalNoise(x / 90.0 + 40, y / 90.0, 3, seed + 7);
      // Only noise above 0.45 shows; it reaches full strength near 0.905, since (0.905 − 0.45) *
      // 2.2 ≈ 1, and then it is scaled by strength.
      const double amount = std::clamp((n - 0.45) * 2.2, 0.0, 1.0) * strength;
      picture.Blend(x, y, Mix(first, second, tint), amount);
    }
  }
}

// Points of light: most dim, a few bright ones with a small cross of glare.
void AddStars(Picture& picture, int count, uint64_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = random.Below(picture.width()), y = random.Below(picture.height());
    // Cubing skews brightness toward dim: a draw of 0.5 gives 0.125.
    const double brightness = std::pow(random.Unit(), 3.0);
    const double warmth = random.Unit();
    // About 30% of stars are warm, 40% white and 30% cool.
    const Rgb tint = warmth < 0.3 ? Rgb{255, 220, 190} : warmth < 0.7 ? Rgb{255, 255, 255}
                                                                       : Rgb{190, 215, 255};
    picture.Blend(x, y, tint, 0.35 + 0.65 * brightness);
    // Glare needs a draw above about 0.82, since 0.82³ ≈ 0.55; it peaks at (1 − 0.55) * 1.6 =
    // 0.72. Arms off the picture are ignored by Blend.
    if (brightness > 0.55) {
      const double glare = (brightness - 0.55) * 1.6;
      picture.Blend(x - 1, y, tint, glare);
      picture.Blend(x + 1, y, tint, glare);
      picture.Blend(x, y - 1, tint, glare);
      picture.Blend(x, y + 1, tint, glare);
    }
  }
}

// A shaded ball lit from the upper left, with soft bands.
void PaintPlanet(Picture& picture, double cx, double cy, double radius, Rgb light, Rgb dark) {
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y) {
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      const double dx = (x - cx) / radius, dy = (y - cy) / radius;
      const double d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      const double nz = std::sqrt(1 - d2);
      // Surface normal (dx, dy, nz) dotted with a fixed direction toward the upper left and the
      // viewer, clamped so the far side stays dark.
      const double lit = std::clamp(-0.5 * dx - 0.55 * dy + 0.67 * nz, 0.0, 1.0);
      // Bands follow rows of the ball, wavered by noise with the fixed seed 5.
      const double bands = 0.85 + 0.15 * std::sin(dy * 14 + FractalNoise(x / 9.0, y / 5.0, 2, 5) * 3);
      // Coverage is full except within about two radius-units of d2 = 1; at radius 44 that is
      // roughly the outermost pixel.
      const double edge = std::clamp((1 - d2) * radius / 2, 0.0, 1.0);  // smooth rim
      picture.Blend(x, y, Mix(dark, light, lit * bands), edge);
    }
  }
}

// An elliptic ring round a planet; the part behind the planet is left out.
void PaintRing(Picture& picture, double cx, double cy, double radius, double inner, double outer,
               Rgb colour) {
  for (int y = int(cy - outer * 0.3) - 2; y <= int(cy + outer * 0.3) + 2; ++y) {
    for (int x = int(cx - outer) - 2; x <= int(cx + outer) + 2; ++x) {
      // Dividing dy by 0.3 stretches the ring vertically, so a circle of radius d in this space is
      // an ellipse flattened to 30% height.
      const double dx = x - cx, dy = (y - cy) / 0.3;
      const double d = std::hypot(dx, dy);
      if (d < inner || d > outer) continue;
      // Only pixels above the centre that fall inside the planet's disc are skipped, so the ring
      // passes in front of the lower half.
      const bool behind = y < cy && std::hypot(x - cx, y - cy) < radius;
      if (behind) continue;
      // Alpha varies between 0.48 and 0.8 across the ring's radius.
      const double stripe = 0.6 + 0.4 * std::sin((d - inner) * 0.9);
      picture.Blend(x, y, colour, 0.8 * stripe);
    }
  }
}

}  // namespace

Picture StarField() {
  // {} is black; the gradient overwrites every pixel anyway.
  Picture picture(kScreenWidth, kScreenHeight, {});
  FillVertical(picture, {2, 3, 14}, {10, 6, 30});
  AddNebula(picture, {60, 30, 110}, {20, 70, 120}, 0.45, 101);
  AddStars(picture, 420, 7);
  PaintPlanet(picture, 292, 214, 44, {110, 140, 170}, {8, 10, 24});
  picture.KeepKeyExact(kSpriteKey);
  return picture;
}

Picture Logo() {
  Picture picture(kScreenWidth, kScreenHeight, {});
  FillVertical(picture, {0, 0, 6}, {6, 2, 20});
  AddStars(picture, 160, 11);
  // The ring below shares this centre and radius, so it is cut around this planet's disc.
  PaintPlanet(picture, 160, 78, 34, {250, 190, 110}, {40, 12, 20});
  PaintRing(picture, 160, 78, 34, 44, 62, {230, 210, 170});

  static const Rgb kOutline{10, 10, 40};
  LetterStyle title;
  title.fill = [](double down) {
    return down < 0.5 ? Mix({255, 255, 255}, {140, 210, 255}, down * 2)
                      : Mix({140, 210, 255}, {40, 90, 220}, down * 2 - 1);
  };
  title.outline = &kOutline;
  title.outlineWidth = 2;
  title.bevel = true;
  // Seven letters 34 x 36 at advance 38 span 262 pixels.
  PaintLargeText(picture, "CORVANE", CentredLeft(kScreenWidth, "CORVANE", 34, 38), 146, 34, 36,
                 38, title);
  LetterStyle small;
  // No outline or shadow: only the flat fill is painted.
  small.fill = [](double) { return Rgb{230, 200, 140}; };
  PaintLargeText(picture, "SOFTWORKS", CentredLeft(kScreenWidth, "SOFTWORKS", 10, 14), 196, 10,
                 14, 14, small);
  PaintLargeText(picture, "presents", CentredLeft(kScreenWidth, "presents", 8, 11), 220, 8, 10,
                 11, small);
  return picture;
}

Picture Backdrop() {
  Picture picture(kScreenWidth, kScreenHeight, {});
  FillVertical(picture, {4, 8, 30}, {0, 0, 8});
  AddStars(picture, 60, 23);
  return picture;
}

Picture GameOver() {
  // Starting from the key and marking it transparent keeps the picture see-through around the
  // lettering.
  Picture picture(kScreenWidth, kScreenHeight, kSpriteKey);
  picture.SetTransparentColour(kSpriteKey);
  static const Rgb kOutline{60, 0, 0};
  static const Rgb kShadow{16, 0, 4};
  LetterStyle style;
  style.fill = [](double down) {
    return down < 0.5 ? Mix({255, 250, 200}, {255, 170, 40}, down * 2)
                      : Mix({255, 170, 40}, {210, 30, 20}, down * 2 - 1);
  };
  style.outline = &kOutline;
  style.outlineWidth = 2;
  style.shadow = &kShadow;
  style.shadowOffset = 4;
  style.bevel = true;
  // Each word is 3 * 62 + 52 = 238 pixels wide; PaintMask's margin of 5 holds the 4-pixel shadow.
  PaintLargeText(picture, "GAME", CentredLeft(kScreenWidth, "GAME", 52, 62), 46, 52, 66, 62, style);
  PaintLargeText(picture, "OVER", CentredLeft(kScreenWidth, "OVER", 52, 62), 128, 52, 66, 62, style);
  // Shadow and outline edges blended near the key could reduce to its RGB565 value, so they are
  // nudged here.
  picture.KeepKeyExact(kSpriteKey);
  return picture;
}

}  // namespace assets
