#include <algorithm>

#include "devices/handheld/pixel_view.h"
#include "devices/handheld/surface565.h"
#include "devices/handheld/surface_blend.h"
#include "devices/handheld/upper_memory.h"
#include "devices/handheld/video_driver.h"

namespace {

// Source column or row for the k-th destination column or row of a stretched picture:
// (step x (source size x k)) >> 16 with step = 65536 / destination size. Since
// k < destination size the result stays below the source size.
int32_t StretchedSource(int64_t step, int64_t sourceSize, int64_t k) {
  return int32_t((step * (sourceSize * k)) >> 16);
}

}  // namespace

void Surface565::Blit(int32_t x, int32_t y) const {
  if (!HasPixels()) return;
  const PixelView view = BackBufferView();
  const Placement place = PlaceInClip(x, y, width, height, view.clip);
  if (place.Empty()) return;
  if (view.blendFactor == 0) {
    const uint32_t source = UpperToPhysical(pixels);
    const int sourcePitch = width * int(sizeof(uint16_t));
    if (hasKey) {
      gVideo.BlitterCopyKeyed(source, place.sourceX, place.sourceY, sourcePitch, place.x,
                              place.y, place.width, place.height, key);
    } else {
      gVideo.BlitterCopy(source, place.sourceX, place.sourceY, sourcePitch, place.x, place.y,
                         place.width, place.height);
    }
    return;
  }
  const PixelView target = BackBufferForProcessor();
  for (int32_t row = 0; row < place.height; ++row) {
    const uint16_t* source = pixels + int64_t(place.sourceY + row) * width + place.sourceX;
    uint16_t* dest = target.Row(place.y + row) + place.x;
    BlendRowKeyed565(source, dest, place.width, target.blendFactor, key);
  }
}

void Surface565::BlitToScreen() const {
  if (!HasPixels()) return;
  const int32_t copyWidth = std::min(width, int32_t(kBackBufferPitch / sizeof(uint16_t)));
  const int32_t copyHeight = std::min(height, int32_t(kFrameBufferBytes / kBackBufferPitch));
  gVideo.BlitterCopy(UpperToPhysical(pixels), 0, 0, width * int(sizeof(uint16_t)), 0, 0,
                     copyWidth, copyHeight);
}

void Surface565::BlitStretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  // A rectangle without width or height has nothing to scale to.
  if (!HasPixels() || x1 == x2 || y1 == y2) return;
  const int64_t left = std::min(x1, x2);
  const int64_t top = std::min(y1, y2);
  const int64_t destWidth = int64_t(std::max(x1, x2)) - left;
  const int64_t destHeight = int64_t(std::max(y1, y2)) - top;
  const PixelView target = BackBufferForProcessor();
  const Placement place = PlaceInClip(left, top, destWidth, destHeight, target.clip);
  if (place.Empty()) return;

  const int64_t stepX = 65536 / destWidth;
  const int64_t stepY = 65536 / destHeight;
  // One destination row is gathered from the source in chunks, then drawn by the row loops.
  constexpr int32_t kChunk = 256;
  uint16_t gathered[kChunk];
  int32_t columns[kChunk];
  for (int32_t done = 0; done < place.width; done += kChunk) {
    const int32_t count = std::min(kChunk, place.width - done);
    for (int32_t k = 0; k < count; ++k) {
      columns[k] = StretchedSource(stepX, width, int64_t(place.sourceX) + done + k);
    }
    for (int32_t row = 0; row < place.height; ++row) {
      const int32_t sourceRow = StretchedSource(stepY, height, int64_t(place.sourceY) + row);
      const uint16_t* source = pixels + int64_t(sourceRow) * width;
      for (int32_t k = 0; k < count; ++k) gathered[k] = source[columns[k]];
      uint16_t* dest = target.Row(place.y + row) + place.x + done;
      DrawRow565(gathered, dest, count, target.blendFactor, hasKey, key);
    }
  }
}
