#pragma once
// RGB565 pixels: conversion from and to the engine's 0xBBGGRR colours, and the per-pixel
// blend formulas of the handheld's 2D drawing.
#include <cstdint>

namespace rgb565 {

constexpr uint16_t kRedMask = 0xF800;
constexpr uint16_t kGreenMask = 0x07E0;
constexpr uint16_t kBlueMask = 0x001F;

// The default colour key 0x8000FF as a pixel.
constexpr uint16_t kDefaultKey = 0xF810;

// Keeps the top 5, 6 and 5 bits of red, green and blue.
constexpr uint16_t FromRgb(uint32_t red, uint32_t green, uint32_t blue) {
  return uint16_t(((red & 0xFF) >> 3) << 11 | ((green & 0xFF) >> 2) << 5 | (blue & 0xFF) >> 3);
}

// A colour 0xBBGGRR (red in the low byte); -1 gives 0xFFFF.
constexpr uint16_t FromColour(int32_t colour) {
  const uint32_t c = uint32_t(colour);
  return FromRgb(c, c >> 8, c >> 16);
}

// Back to 0xBBGGRR; the low bits of each channel stay 0, so white reads back as 0xF8FCF8.
constexpr int32_t ToColour(uint16_t pixel) {
  const uint32_t red = uint32_t(pixel >> 11) << 3;
  const uint32_t green = uint32_t((pixel >> 5) & 0x3F) << 2;
  const uint32_t blue = uint32_t(pixel & 0x1F) << 3;
  return int32_t(blue << 16 | green << 8 | red);
}

// (x * y) >> 16 of two 16-bit values. Written on 16-bit lanes so that the blend loops
// vectorise; (channel * f) >> 8 is MulHigh(channel, f << 8) exactly for f up to 255.
inline uint16_t MulHigh(uint16_t x, uint16_t y) {
  return uint16_t((uint32_t(x) * y) >> 16);
}

// Alpha blend with weight a (1..255) for the source and 256 - a for the destination. Each
// channel is weighted in place and masked back to its bits.
inline uint16_t BlendAlpha(uint16_t source, uint16_t dest, uint32_t a) {
  const uint16_t sw = uint16_t(a << 8);
  const uint16_t dw = uint16_t((256 - a) << 8);
  const uint16_t red =
      uint16_t(MulHigh(source & kRedMask, sw) + MulHigh(dest & kRedMask, dw)) & kRedMask;
  const uint16_t green =
      uint16_t(MulHigh(source & kGreenMask, sw) + MulHigh(dest & kGreenMask, dw)) & kGreenMask;
  const uint16_t blue =
      uint16_t(MulHigh(source & kBlueMask, sw) + MulHigh(dest & kBlueMask, dw)) & kBlueMask;
  return uint16_t(red | green | blue);
}

// min(x, limit) as x minus its excess over the limit, a form that vectorises well.
inline uint16_t AtMost(uint16_t x, uint16_t limit) {
  const uint16_t excess = x > limit ? uint16_t(x - limit) : uint16_t(0);
  return uint16_t(x - excess);
}

// Additive blend with factor f (1..255): each channel gains the source channel * f / 256 and
// saturates at its maximum. The sums are formed in channel units: the destination channel is
// a whole number of units, so dropping the fraction of the added part first gives the same
// channel value and keeps it out of the neighbouring channel.
inline uint16_t BlendAdditive(uint16_t source, uint16_t dest, uint32_t f) {
  const uint16_t fw = uint16_t(f << 8);
  const uint16_t red = uint16_t((dest >> 11) + (MulHigh(source & kRedMask, fw) >> 11));
  const uint16_t green = uint16_t(((dest >> 5) & 0x3F) + (MulHigh(source & kGreenMask, fw) >> 5));
  const uint16_t blue = uint16_t((dest & kBlueMask) + MulHigh(source & kBlueMask, fw));
  return uint16_t(AtMost(red, 31) << 11 | AtMost(green, 63) << 5 | AtMost(blue, 31));
}

}  // namespace rgb565
