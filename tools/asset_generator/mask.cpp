/*
 * Builds coverage masks from the pixel glyphs and reshapes them by doubling, resampling and
 * growing. PaintMask then composes a mask onto a Picture in three layers: shadow, then outline,
 * then the gradient fill on top. LargeLetterMask, PaintLargeText and CentredLeft combine these
 * steps for lines of big lettering. Reads outside a mask return 0, so every neighbour lookup at
 * the edges sees empty space.
 */
#include "mask.h"

#include <algorithm>

#include "pixel_glyphs.h"

namespace assets {

Mask GlyphMask(unsigned char c) {
  Mask mask(kGlyphColumns, kGlyphRows);
  for (int y = 0; y < kGlyphRows; ++y)
    for (int x = 0; x < kGlyphColumns; ++x) mask.Set(x, y, GlyphPixel(c, x, y) ? 1.0 : 0.0);
  return mask;
}

Mask SmoothDouble(const Mask& mask) {
  Mask doubled(mask.width() * 2, mask.height() * 2);
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      // Neighbours beyond the edge read as 0.
      const double p = mask.At(x, y);
      const double above = mask.At(x, y - 1), right = mask.At(x + 1, y);
      const double left = mask.At(x - 1, y), below = mask.At(x, y + 1);
      // A corner takes the value of its two adjacent neighbours when they agree and the other two
      // differ. For an empty p with left and above set, and below and right empty, the top-left
      // quarter becomes 1, which fills in the inner corner of a diagonal step.
      const bool topLeft = left == above && left != below && above != right;
      const bool topRight = above == right && above != left && right != below;
      const bool bottomLeft = below == left && below != right && left != above;
      const bool bottomRight = right == below && right != above && below != left;
      doubled.Set(2 * x, 2 * y, topLeft ? above : p);
      doubled.Set(2 * x + 1, 2 * y, topRight ? right : p);
      doubled.Set(2 * x, 2 * y + 1, bottomLeft ? left : p);
      doubled.Set(2 * x + 1, 2 * y + 1, bottomRight ? below : p);
    }
  }
  return doubled;
}

Mask Resample(const Mask& mask, int width, int height) {
  constexpr int kSamples = 4;
  Mask resampled(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Each sample picks the single source pixel it lands on, so a result is a multiple of
          // 1/16. Shrinking 14 rows to 10, sample rows step by 1.4 / 4 source rows.
          const double u = (x + (sx + 0.5) / kSamples) * mask.width() / width;
          const double v = (y + (sy + 0.5) / kSamples) * mask.height() / height;
          sum += mask.At(static_cast<int>(u), static_cast<int>(v));
        }
      }
      resampled.Set(x, y, sum / (kSamples * kSamples));
    }
  }
  return resampled;
}

Mask Grow(const Mask& mask, int radius) {
  Mask grown(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      double cover = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) cover = std::max(cover, mask.At(x + dx, y + dy));
      grown.Set(x, y, cover);
    }
  }
  return grown;
}

namespace {

// The mask with a border of `margin` empty pixels, so that outlines and shadows fit.
Mask WithMargin(const Mask& mask, int margin) {
  // New pixels start at 0 from the Mask constructor.
  Mask framed(mask.width() + 2 * margin, mask.height() + 2 * margin);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) framed.Set(x + margin, y + margin, mask.At(x, y));
  return framed;
}

}  // namespace

void PaintMask(Picture& picture, const Mask& mask, int left, int top, const LetterStyle& style) {
  // The margin is one pixel wider than the farther of outline and shadow; GameOver's outline 2 and
  // shadow 4 give 5.
  const int margin = std::max(style.outlineWidth, style.shadowOffset) + 1;
  const Mask shape = WithMargin(mask, margin);
  // Shifting the origin by the margin puts mask pixel (0, 0) at (left, top).
  const int originX = left - margin;
  const int originY = top - margin;
  if (style.shadow != nullptr) {
    for (int y = 0; y < shape.height(); ++y)
      for (int x = 0; x < shape.width(); ++x)
        picture.Blend(originX + x, originY + y, *style.shadow,
                      shape.At(x - style.shadowOffset, y - style.shadowOffset));
  }
  if (style.outline != nullptr) {
    // The grown ring also covers the letter itself; the fill painted afterwards hides that inner
    // part, leaving only the rim.
    const Mask ring = Grow(shape, style.outlineWidth);
    for (int y = 0; y < ring.height(); ++y)
      for (int x = 0; x < ring.width(); ++x)
        picture.Blend(originX + x, originY + y, *style.outline, ring.At(x, y));
  }
  for (int y = 0; y < shape.height(); ++y) {
    // down runs over the original mask's rows, so the margin rows fall outside 0..1 and are
    // clamped; a one-row mask uses 0 throughout.
    const double down = mask.height() > 1 ? double(y - margin) / (mask.height() - 1) : 0.0;
    const Rgb fill = style.fill(std::clamp(down, 0.0, 1.0));
    for (int x = 0; x < shape.width(); ++x) {
      const double cover = shape.At(x, y);
      if (cover <= 0) continue;
      Rgb colour = fill;
      // Both bevel tests can hold for one pixel: it is first lightened 45% toward white and then
      // darkened to 60%.
      if (style.bevel && shape.At(x - 1, y - 1) < 0.5) colour = Mix(colour, Rgb{255, 255, 255}, 0.45);
      if (style.bevel && shape.At(x + 1, y + 1) < 0.5) colour = Scale(colour, 0.6);
      picture.Blend(originX + x, originY + y, colour, cover);
    }
  }
}

Mask LargeLetterMask(unsigned char c, int width, int height) {
  // A 5 x 7 glyph becomes 20 x 28 before it is resampled to the requested size.
  return Resample(SmoothDouble(SmoothDouble(GlyphMask(c))), width, height);
}

void PaintLargeText(Picture& picture, const std::string& text, int left, int top, int width,
                    int height, int advance, const LetterStyle& style) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Mask letter = LargeLetterMask(static_cast<unsigned char>(text[i]), width, height);
    // Every letter is painted with its full PaintMask layers, so a later letter's shadow and
    // outline are drawn over the one before it.
    PaintMask(picture, letter, left + static_cast<int>(i) * advance, top, style);
  }
}

int CentredLeft(int pictureWidth, const std::string& text, int width, int advance) {
  // The last letter adds its width rather than the advance: "CORVANE" at width 34 and advance 38
  // measures 6 * 38 + 34 = 262. The division truncates, and the result is negative when the text
  // is wider than the picture.
  const int textWidth = text.empty() ? 0 : (static_cast<int>(text.size()) - 1) * advance + width;
  return (pictureWidth - textWidth) / 2;
}

}  // namespace assets
