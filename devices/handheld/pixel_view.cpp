/*
 * Builds the software drawing destination from the video driver's back buffer and places pictures
 * inside it. CutSpan intersects one axis in 64 bits; PlaceInClip applies it to both axes relative
 * to the clip origin, and ClipInsideView first cuts the driver's clip to the view, so a placement
 * only lands on real pixels. BackBufferForProcessor finishes pending back buffer writes before
 * handing out the same view.
 */
#include "devices/handheld/pixel_view.h"

#include <algorithm>

#include "devices/handheld/video_driver.h"

namespace {

// One axis of a placement: [start, start + length) cut to [clipStart, clipStart + clipLength).
struct Span {
  int64_t skipped = 0;  // source pixels before the visible part
  int64_t start = 0;
  int64_t length = 0;
};

// Example: start -3, length 10, clip [0, 8) gives first 0 and end 7, so 3 pixels are skipped, the
// span starts at 0 and is 7 long. A span wholly outside gives all zeros.
Span CutSpan(int64_t start, int64_t length, int64_t clipStart, int64_t clipLength) {
  const int64_t first = std::max(start, clipStart);
  const int64_t end = std::min(start + length, clipStart + clipLength);
  if (end <= first) return {};
  return {first - start, first, end - first};
}

}  // namespace

Placement PlaceInClip(int64_t x, int64_t y, int64_t width, int64_t height, const PixelRect& clip) {
  const Span columns = CutSpan(clip.x + x, width, clip.x, clip.width);
  const Span rows = CutSpan(clip.y + y, height, clip.y, clip.height);
  if (columns.length == 0 || rows.length == 0) return {};
  // Every visible span lies inside the clip rectangle, so it fits 32 bits.
  return {int32_t(columns.skipped), int32_t(rows.skipped), int32_t(columns.start),
          int32_t(rows.start),      int32_t(columns.length), int32_t(rows.length)};
}

PixelRect ClipInsideView(const PixelRect& clip, int32_t viewWidth, int32_t viewHeight) {
  const Span columns = CutSpan(clip.x, clip.width, 0, viewWidth);
  const Span rows = CutSpan(clip.y, clip.height, 0, viewHeight);
  return {int32_t(columns.start), int32_t(rows.start), int32_t(columns.length),
          int32_t(rows.length)};
}

PixelView BackBufferView() {
  PixelView view;
  view.pixels = gVideo.backBuffer;
  // The pitch constant counts bytes; an RGB565 pixel takes two.
  view.pitch = kBackBufferPitch / 2;
  view.width = std::min(gVideo.width, view.pitch);
  view.height = std::min(gVideo.height, int32_t(kFrameBufferBytes / kBackBufferPitch));
  // With no back buffer the view has no area, so the clip below shrinks to nothing and every
  // placement comes out empty.
  if (view.pixels == nullptr) view.width = view.height = 0;
  const PixelRect clip{gVideo.clipX, gVideo.clipY, gVideo.clipWidth, gVideo.clipHeight};
  view.clip = ClipInsideView(clip, view.width, view.height);
  view.blendFactor = gVideo.blendFactor;
  return view;
}

PixelView BackBufferForProcessor() {
  gVideo.FinishBackBufferWrites();
  return BackBufferView();
}
