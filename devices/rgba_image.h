#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The largest picture the image readers accept: no side beyond kMaxImageSide pixels and no more
// than kMaxImagePixels pixels in all (64 MB of RGBA). A file claiming more is treated as broken.
inline constexpr int32_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;

// A loaded picture: width x height pixels of 4 bytes (red, green, blue, alpha), rows top to
// bottom. Alpha 0 marks a transparent pixel.
struct RGBAImage {
  int32_t width = 0;
  int32_t height = 0;
  std::unique_ptr<uint8_t[]> data;
  size_t capacity = 0;  // bytes of the data block, at least width x height x 4

  RGBAImage() = default;
  RGBAImage(const RGBAImage&) = delete;
  RGBAImage& operator=(const RGBAImage&) = delete;

  // Makes the picture width x height, every byte 0. The block is kept when it is large enough,
  // else replaced by one of exactly the needed size. A size outside the limits above, or memory
  // that cannot be had, leaves the picture empty and gives false.
  bool Allocate(int32_t newWidth, int32_t newHeight);

  // Empties the picture and frees its block.
  void Free();

  uint8_t* Pixel(int32_t x, int32_t y) { return data.get() + (int64_t{y} * width + x) * 4; }
  const uint8_t* Pixel(int32_t x, int32_t y) const {
    return data.get() + (int64_t{y} * width + x) * 4;
  }
};

// Whether a picture of this size is within the readers' limits (both sides at least 1).
bool IsAcceptableImageSize(int64_t width, int64_t height);

// A colour key: 0xBBGGRR, or -1 for none.
inline constexpr int32_t kNoColourKey = -1;
// The 2D device's colour key until a program sets another.
inline constexpr int32_t kDefaultColourKey = 0x8000FF;

// Whether red, green and blue equal the key's bytes (never for kNoColourKey).
inline bool MatchesColourKey(int32_t key, uint8_t red, uint8_t green, uint8_t blue) {
  return key != kNoColourKey && red == (key & 0xFF) && green == ((key >> 8) & 0xFF) &&
         blue == ((key >> 16) & 0xFF);
}

// Stores an opaque pixel, or a fully transparent black one where the colour matches the key.
inline void StoreKeyedPixel(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue,
                            int32_t key) {
  if (MatchesColourKey(key, red, green, blue)) {
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
    return;
  }
  pixel[0] = red;
  pixel[1] = green;
  pixel[2] = blue;
  pixel[3] = 255;
}
