#pragma once

#include <functional>
#include <string>
#include <vector>

#include "picture.h"

// Coverage masks (0 = empty, 1 = full) of letters and shapes, and how they are painted.
namespace assets {

class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), cover_(width * height, 0.0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // 0 outside the mask.
  double At(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0.0 : cover_[y * width_ + x];
  }
  void Set(int x, int y, double cover) { cover_[y * width_ + x] = cover; }

 private:
  int width_;
  int height_;
  std::vector<double> cover_;
};

// The 5 x 7 glyph of c, each pixel 0 or 1.
Mask GlyphMask(unsigned char c);
// Doubles a 0/1 mask in both directions, rounding its diagonal steps off (the EPX rule).
Mask SmoothDouble(const Mask& mask);
// The mask stretched to width x height; each pixel is the covered share of 4 x 4 samples.
Mask Resample(const Mask& mask, int width, int height);
// The mask grown by `radius` pixels in every direction (a square neighbourhood).
Mask Grow(const Mask& mask, int radius);

// How a mask is painted: an outline around it, a drop shadow below it and a fill whose colour
// runs down the letter. A null outline or shadow is not drawn.
struct LetterStyle {
  std::function<Rgb(double down)> fill;  // down: 0 at the mask's top row, 1 at its bottom
  const Rgb* outline = nullptr;
  int outlineWidth = 1;
  const Rgb* shadow = nullptr;
  int shadowOffset = 1;
  // Light from the top left: brightens pixels whose upper-left neighbour is empty.
  bool bevel = false;
};

void PaintMask(Picture& picture, const Mask& mask, int left, int top, const LetterStyle& style);

// A smooth letter shape of c at any size, for big lettering: the glyph doubled twice with
// rounded steps, then stretched.
Mask LargeLetterMask(unsigned char c, int width, int height);

// Paints text of large letters, each width x height and `advance` apart, starting at left.
void PaintLargeText(Picture& picture, const std::string& text, int left, int top, int width,
                    int height, int advance, const LetterStyle& style);
// The left edge that centres such a text on a picture of pictureWidth.
int CentredLeft(int pictureWidth, const std::string& text, int width, int advance);

}  // namespace assets
