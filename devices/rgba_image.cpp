/*
 * Checks picture sizes against the readers' limits and gives RGBAImage a zeroed pixel block,
 * reusing the old block when it is large enough.
 */
#include "devices/rgba_image.h"

#include <cstring>
#include <new>

// 16384 x 1024 is exactly kMaxImagePixels and passes, while 16384 x 1025 fails although both sides
// are within kMaxImageSide.
bool IsAcceptableImageSize(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool RGBAImage::Allocate(int32_t newWidth, int32_t newHeight) {
  if (!IsAcceptableImageSize(newWidth, newHeight)) {
    Free();
    return false;
  }
  const size_t bytes = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4;
  if (capacity < bytes) {
    Free();
    data.reset(new (std::nothrow) uint8_t[bytes]);
    if (!data) {
      return false;
    }
    capacity = bytes;
  }
  width = newWidth;
  height = newHeight;
  // Only the bytes of the new size are zeroed, so a larger kept block keeps its old bytes beyond
  // them.
  std::memset(data.get(), 0, bytes);
  return true;
}

void RGBAImage::Free() {
  data.reset();
  capacity = 0;
  width = 0;
  height = 0;
}
