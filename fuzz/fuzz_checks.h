#pragma once

#include <cstdlib>

#include "devices/rgba_image.h"

// What every read must leave behind, whatever the input: a picture within the limits whose
// block holds all its pixels, or an empty picture. Anything else stops the fuzzer.
inline void CheckReadResult(const RGBAImage& image, bool loaded) {
  if (loaded) {
    if (!IsAcceptableImageSize(image.width, image.height) || !image.data ||
        image.capacity < static_cast<size_t>(image.width) * image.height * 4) {
      std::abort();
    }
    // Touch the last pixel so that a block smaller than the picture shows up under ASan.
    volatile uint8_t last = image.Pixel(image.width - 1, image.height - 1)[3];
    (void)last;
  } else if (image.width != 0 || image.height != 0 || image.data || image.capacity != 0) {
    std::abort();
  }
}
