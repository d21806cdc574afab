// Objects saved over an old .ddd file on the handheld's file system: a save that fails or is
// killed part-way leaves the old file whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "support/file_size_limit.h"
#include "support/scratch_directory.h"

namespace {

constexpr rlim_t kDiskBytes = 4000;

// A part whose file is ten times what the disk takes.
MeshObjectX LargePart() {
  MeshObjectX part;
  part.palette.Append(0x00FFFFFF);
  part.frames.Append(MeshFrame());
  for (int i = 0; i < 5000; ++i) part.frames[0].packed.Append(PackedVertex());
  return part;
}

TEST(HandheldDddSavingTest, ASaveThatMeetsAFullDiskFailsAndKeepsTheOldFile) {
  ScratchDirectory dir;
  const std::string name = dir.Write("ship.ddd", "old object");
  const MeshObjectX part = LargePart();
  {
    FileSizeLimit fullDisk(kDiskBytes);
    EXPECT_EQ(part.SaveDDD(name.c_str()), 0);
    EXPECT_EQ(part.SaveDDD(dir.File("new.ddd").c_str()), 0);
  }
  EXPECT_EQ(ScratchDirectory::Read(name), "old object");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"ship.ddd"});
  ASSERT_EQ(part.SaveDDD(name.c_str()), 1);
  MeshObjectX loaded;
  EXPECT_EQ(loaded.LoadDDD(name.c_str()), 1);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"ship.ddd"});
}

TEST(HandheldDddSavingDeathTest, ASaveKilledPartWayKeepsTheOldFile) {
  ScratchDirectory dir;
  const std::string name = dir.Write("ship.ddd", "old object");
  const MeshObjectX part = LargePart();
  EXPECT_EXIT(
      {
        FileSizeLimit killedPartWay(kDiskBytes, /*killing=*/true);
        part.SaveDDD(name.c_str());
      },
      testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(ScratchDirectory::Read(name), "old object");
}

}  // namespace
