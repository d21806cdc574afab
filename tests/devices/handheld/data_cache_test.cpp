// The data cache of the handheld's processor: whatever the processor drew must reach memory
// before the blitter or the display reads it, or they read stale pixels. The simulated
// handheld counts the reads that came with no clean since the read before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device_fixture.h"
#include "platform/gp2x_sim/gp2x_sim.h"

namespace {

struct Reads {
  int all = 0;
  int withoutClean = 0;
};

class DataCacheTest : public DeviceTest {
 protected:
  // The reads of memory while `draw` runs. A frame is presented first, so that a clean left
  // over from earlier work does not count for the case.
  Reads During(const std::function<void()>& draw) {
    device_->PresentFrame();
    const gp2x::sim::Record before = gp2x::sim::GetRecord();
    draw();
    const gp2x::sim::Record& after = gp2x::sim::GetRecord();
    return {after.memoryReads - before.memoryReads,
            after.readsWithoutClean - before.readsWithoutClean};
  }

  std::string Picture(const std::string& name, int side) {
    return WriteBmp(name, side, side, [](int x, int y) {
      return x == y ? Rgb{255, 0, 128} : Rgb{uint8_t(8 * x), uint8_t(8 * y), 200};
    });
  }
};

TEST_F(DataCacheTest, EveryReadOfWhatTheProcessorDrewFollowsAClean) {
  const std::string sprite = Picture("sprite.bmp", 12);
  const std::string screen = Picture("screen.bmp", 40);
  const struct {
    std::string name;
    std::function<void()> draw;
  } cases[] = {
      {"a sprite blitted after it was loaded",
       [&] {
         device_->LoadSprite(3, sprite.c_str(), 0x8000FF);
         device_->DrawSprite(3, 10, 10);
       }},
      {"a rotated sprite, turned by the processor and blitted",
       [&] { device_->DrawSpriteRotoZoom(3, 60, 60, 30, 1); }},
      {"a grabbed sprite blitted",
       [&] {
         device_->GrabSprite(4, 0, 0, 16, 16);
         device_->DrawSprite(4, 100, 100);
       }},
      {"the frame shown after pixels drawn by the processor",
       [&] {
         device_->SetPixel(5, 5, 0xFFFFFF);
         device_->DrawLine(0, 0, 50, 20, 0x00FF00);
         device_->PresentFrame();
       }},
      {"a new frame started from the background screen",
       [&] {
         device_->LoadScreen(0, screen.c_str());
         device_->PresentFrame();
       }},
  };
  for (const auto& c : cases) {
    const Reads reads = During(c.draw);
    EXPECT_GT(reads.all, 0) << c.name;
    EXPECT_EQ(reads.withoutClean, 0) << c.name;
  }
}

}  // namespace
