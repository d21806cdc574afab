#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture being drawn: red, green and blue bytes per pixel, rows top to bottom.
namespace assets {

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

inline bool operator==(Rgb a, Rgb b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The sprites' transparent colour: the engine's default colour key 0x8000FF (0xBBGGRR), that
// is red 255, green 0, blue 128.
inline constexpr Rgb kSpriteKey{255, 0, 128};
// Fonts are cut with black as their transparent colour.
inline constexpr Rgb kFontKey{0, 0, 0};

// Linear mix of a and b: t = 0 gives a, t = 1 gives b (t is limited to 0..1).
Rgb Mix(Rgb a, Rgb b, double t);
// Each channel times factor, limited to 0..255.
Rgb Scale(Rgb colour, double factor);

class Picture {
 public:
  Picture(int width, int height, Rgb fill);

  // Marks a colour as see-through: blending onto a pixel of it sets the new colour when the
  // weight is at least one half and leaves it alone otherwise, so that edges never mix with
  // the transparent colour.
  void SetTransparentColour(Rgb key) {
    transparent_ = key;
    hasTransparent_ = true;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Points outside the picture are ignored.
  void Set(int x, int y, Rgb colour);
  // Mixes colour over the pixel with weight alpha (0..1).
  void Blend(int x, int y, Rgb colour, double alpha);

  // The engine keeps pictures as RGB565 and treats a pixel whose RGB565 value equals the
  // key's as transparent too: nudges every pixel that is not exactly the key but would turn
  // into the key there, so only the intended pixels become see-through.
  void KeepKeyExact(Rgb key);

  // Writes a 24-bit BMP file; false when it could not be written.
  bool SaveBmp(const std::string& path) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
  Rgb transparent_;
  bool hasTransparent_ = false;
};

// The RGB565 value the engine keeps for a colour.
uint16_t ToRgb565(Rgb colour);

}  // namespace assets
