// Pictures saved over an old file on the handheld's file system: a save that fails or is killed
// part-way leaves the old picture whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "support/file_size_limit.h"
#include "support/scratch_directory.h"

namespace {

constexpr int kSide = 200;  // every form of the picture is far larger than the disk allows
constexpr rlim_t kDiskBytes = 8000;

// Pixels that do not compress, so the PNG is large too.
std::vector<uint8_t> NoisyBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  uint32_t state = 12345;
  for (uint8_t& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 24);
  }
  return bytes;
}

struct Saver {
  const char* what;
  std::function<int(const char* name)> save;
};

std::vector<Saver> Savers() {
  static const std::vector<uint8_t> pixels = NoisyBytes(size_t{kSide} * kSide * 4);
  return {
      {"BMP",
       [](const char* name) {
         return SaveBMP565(name, reinterpret_cast<const uint16_t*>(pixels.data()), kSide, kSide,
                           kSide);
       }},
      {"PNG", [](const char* name) { return SavePNG(name, pixels.data(), kSide, kSide); }},
  };
}

TEST(HandheldPictureSavingTest, ASaveThatMeetsAFullDiskFailsAndKeepsTheOldPicture) {
  for (const Saver& saver : Savers()) {
    ScratchDirectory dir;
    const std::string name = dir.Write("shot.bmp", "old picture");
    {
      FileSizeLimit fullDisk(kDiskBytes);
      EXPECT_EQ(saver.save(name.c_str()), 0) << saver.what;
      EXPECT_EQ(saver.save(dir.File("new.bmp").c_str()), 0) << saver.what;
    }
    EXPECT_EQ(ScratchDirectory::Read(name), "old picture") << saver.what;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"shot.bmp"}) << saver.what;
    EXPECT_EQ(saver.save(name.c_str()), 1) << saver.what;
    EXPECT_GT(ScratchDirectory::Read(name).size(), size_t{kDiskBytes}) << saver.what;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"shot.bmp"}) << saver.what;
  }
}

TEST(HandheldPictureSavingDeathTest, ASaveKilledPartWayKeepsTheOldPicture) {
  for (const Saver& saver : Savers()) {
    ScratchDirectory dir;
    const std::string name = dir.Write("shot.bmp", "old picture");
    EXPECT_EXIT(
        {
          FileSizeLimit killedPartWay(kDiskBytes, /*killing=*/true);
          saver.save(name.c_str());
        },
        testing::KilledBySignal(SIGXFSZ), "")
        << saver.what;
    EXPECT_EQ(ScratchDirectory::Read(name), "old picture") << saver.what;
  }
}

}  // namespace
