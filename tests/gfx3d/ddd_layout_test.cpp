// The binary .ddd layout, field by field, from files written out by hand: the handheld's
// 8-byte entries and the desktop's 5-byte ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "support/scratch_directory.h"

namespace {

// One frame of two entries over two palette words and two texture coordinates. No two
// neighbouring fields hold the same value, so a field read from or written to another's place
// shows.
const std::vector<uint8_t> kHead = {
    0x17, 0xB3, 0xC6, 0x00,                          // magic 0x00C6B317
    0x52, 0xB8, 0x1E, 0x85, 0xEB, 0x51, 0xF0, 0x3F,  // version 1.02
    0x01, 0x00, 0x00, 0x00,                          // 1 frame
    0x02, 0x00, 0x00, 0x00,                          // 2 palette words
    0x02, 0x00, 0x00, 0x00,                          // 2 texture coordinates
    0xFD, 0xFF, 0xFF, 0xFF,                          // palette word 0xFFFFFFFD (a fan break)
    0x56, 0x34, 0x12, 0x00,                          // palette word 0x00123456
    0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0xBF,  // u 0.25, v -0.5
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x40, 0x3F,  // u 1, v 0.75
    0x02, 0x00, 0x00, 0x00,                          // frame 0: 2 entries
    0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0,  // offset x 1.5, y -2,
    0x00, 0x00, 0x40, 0x40,                          //        z 3
    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E,  // scale x 0.5, y 0.25,
    0x00, 0x00, 0x00, 0x40,                          //       z 2
};

// Entries: px, py, pz, normal index, palette index; the handheld's with 3 bytes of padding.
const std::vector<uint8_t> kHandheldEntries = {
    1,  2,  3,  4, 1, 0, 0, 0,  //
    10, 20, 30, 5, 0, 0, 0, 0,  //
};
const std::vector<uint8_t> kDesktopEntries = {
    1,  2,  3,  4, 1,  //
    10, 20, 30, 5, 0,  //
};

std::vector<uint8_t> HandWrittenFile(const std::vector<uint8_t>& entries) {
  std::vector<uint8_t> file = kHead;
  file.insert(file.end(), entries.begin(), entries.end());
  return file;
}

std::vector<uint8_t> HandWrittenFile(BuildTarget target) {
  return HandWrittenFile(target == BuildTarget::Handheld ? kHandheldEntries : kDesktopEntries);
}

PackedVertex Entry(uint8_t px, uint8_t py, uint8_t pz, uint8_t normal, uint8_t colour) {
  PackedVertex entry;
  entry.px = px;
  entry.py = py;
  entry.pz = pz;
  entry.normalIndex = normal;
  entry.paletteIndex = colour;
  return entry;
}

// The part the hand-written files hold.
MeshObjectX HandWrittenPart() {
  MeshObjectX part;
  part.palette.Append(0xFFFFFFFD);
  part.palette.Append(0x00123456);
  for (float u : {0.25f, 1.0f}) part.uList.Append(u);
  for (float v : {-0.5f, 0.75f}) part.vList.Append(v);
  MeshFrame frame;
  const float offset[3] = {1.5f, -2, 3}, scale[3] = {0.5f, 0.25f, 2};
  for (int axis = 0; axis < 3; ++axis) {
    frame.offset[axis] = offset[axis];
    frame.scale[axis] = scale[axis];
  }
  frame.packed.Append(Entry(1, 2, 3, 4, 1));
  frame.packed.Append(Entry(10, 20, 30, 5, 0));
  part.frames.Append(frame);
  return part;
}

void ExpectHandWrittenPart(const MeshObject& part, BuildTarget target) {
  SCOPED_TRACE(DddEntryBytes(target));
  ASSERT_EQ(part.palette.Count(), 2);
  EXPECT_EQ(part.palette[0], 0xFFFFFFFDu);
  EXPECT_EQ(part.palette[1], 0x00123456u);
  ASSERT_EQ(part.uList.Count(), 2);
  ASSERT_EQ(part.vList.Count(), 2);
  EXPECT_EQ(part.uList[0], 0.25f);
  EXPECT_EQ(part.vList[0], -0.5f);
  EXPECT_EQ(part.uList[1], 1.0f);
  EXPECT_EQ(part.vList[1], 0.75f);
  ASSERT_EQ(part.frames.Count(), 1);
  const MeshFrame& frame = part.frames[0];
  EXPECT_EQ(frame.offset[0], 1.5f);
  EXPECT_EQ(frame.offset[1], -2.0f);
  EXPECT_EQ(frame.offset[2], 3.0f);
  EXPECT_EQ(frame.scale[0], 0.5f);
  EXPECT_EQ(frame.scale[1], 0.25f);
  EXPECT_EQ(frame.scale[2], 2.0f);
  ASSERT_EQ(frame.packed.Count(), 2);
  const PackedVertex expected[2] = {Entry(1, 2, 3, 4, 1), Entry(10, 20, 30, 5, 0)};
  for (int i = 0; i < 2; ++i) {
    const PackedVertex& entry = frame.packed[i];
    EXPECT_EQ(entry.px, expected[i].px) << i;
    EXPECT_EQ(entry.py, expected[i].py) << i;
    EXPECT_EQ(entry.pz, expected[i].pz) << i;
    EXPECT_EQ(entry.normalIndex, expected[i].normalIndex) << i;
    EXPECT_EQ(entry.paletteIndex, expected[i].paletteIndex) << i;
    EXPECT_EQ(entry.tangentIndex, 0) << i;
    EXPECT_EQ(entry.binormalIndex, 0) << i;
  }
  EXPECT_EQ(part.normalsState, 1);
}

TEST(DddLayout, AHandWrittenFileOfEachEntrySizeReadsFieldByFieldAndIsWrittenByteForByte) {
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    const std::vector<uint8_t> file = HandWrittenFile(target);
    MeshObjectX loaded;
    ASSERT_EQ(ReadDDD(loaded, file.data(), file.size(), "hand.ddd", target), 1);
    ExpectHandWrittenPart(loaded, target);
    EXPECT_EQ(DDDFileBytes(HandWrittenPart(), target), file);
  }
}

TEST(DddLayout, TheHandheldsPaddingIsNotRead) {
  std::vector<uint8_t> entries = kHandheldEntries;
  for (int at : {5, 6, 7, 13, 14, 15}) entries[at] = 0xA5;
  const std::vector<uint8_t> file = HandWrittenFile(entries);
  MeshObjectX loaded;
  ASSERT_EQ(ReadDDD(loaded, file.data(), file.size(), "padded.ddd", BuildTarget::Handheld), 1);
  ExpectHandWrittenPart(loaded, BuildTarget::Handheld);
}

// What this build's object loader and saver read and write on disk.
TEST(DddLayout, ThisBuildSavesAndLoadsItsOwnEntrySize) {
  ScratchDirectory dir;
  const std::string saved = dir.File("saved.ddd");
  ASSERT_EQ(HandWrittenPart().SaveDDD(saved.c_str()), 1);
  const std::vector<uint8_t> expected = HandWrittenFile(kBuildTarget);
  EXPECT_EQ(ScratchDirectory::Read(saved), std::string(expected.begin(), expected.end()));
  const std::string written = dir.Write("hand.ddd", expected);
  MeshObjectX loaded;
  ASSERT_EQ(loaded.LoadDDD(written.c_str()), 1);
  ExpectHandWrittenPart(loaded, kBuildTarget);
}

}  // namespace
