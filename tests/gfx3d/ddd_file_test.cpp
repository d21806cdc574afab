// Binary .ddd files: the layout of each build, round trips, and files that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "object_fixtures.h"
#include "support/scratch_directory.h"

namespace {

// Every test that loops over this array runs once for each entry size, 8 bytes and 5 bytes.
constexpr BuildTarget kBothTargets[] = {BuildTarget::Handheld, BuildTarget::Desktop};

// Two frames of a strip of two triangles, two colours.
MeshObjectX TwoFramePart() {
  // The second frame is shifted 3 along z so the two frames differ. Setting normalIndex 17 on one
  // entry shows whether normal indices survive a round trip.
  std::vector<MeshVertex> moved = SquareStrip(0, 0x0000FF);
  for (MeshVertex& vertex : moved) vertex.z += 3;
  MeshObjectX part = PackedPart({SquareStrip(0, 0x0000FF), moved});
  part.frames[0].packed[2].normalIndex = 17;
  return part;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Writes value little-endian, low byte first: -5 becomes FB FF FF FF.
void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(uint32_t(value) >> (8 * i));
}

// Reads from memory under the name test.ddd, the name that refusal messages print.
int Read(MeshObject& part, const std::vector<uint8_t>& bytes, BuildTarget target) {
  return ReadDDD(part, bytes.data(), bytes.size(), "test.ddd", target);
}

// After the 12 fixed bytes come three 4-byte counts at offsets 12, 16 and 20. Only their low bytes
// are checked, since every count here is small.
TEST(DddFile, TheHeaderHoldsTheMagicTheVersionAndTheCounts) {
  const MeshObjectX part = TwoFramePart();
  const std::vector<uint8_t> bytes = DDDFileBytes(part, BuildTarget::Handheld);
  const uint8_t header[12] = {0x17, 0xB3, 0xC6, 0x00, 0x52, 0xB8, 0x1E, 0x85, 0xEB, 0x51, 0xF0, 0x3F};
  ASSERT_GE(bytes.size(), 24u);
  EXPECT_EQ(std::memcmp(bytes.data(), header, sizeof header), 0);
  EXPECT_EQ(bytes[12], 2);                         // frames
  EXPECT_EQ(bytes[16], part.palette.Count());      // palette words
  EXPECT_EQ(bytes[20], 5);                         // texture coordinates: frame 0's stream
}

// Writes and reloads the part once per build target and checks the file's size, its bytes and the
// fields it carries.
TEST(DddFile, EachBuildsFileHasItsEntrySizeAndReadsBackByteForByte) {
  ScratchDirectory dir;
  const MeshObjectX part = TwoFramePart();
  for (BuildTarget target : kBothTargets) {
    const int entry = DddEntryBytes(target);
    const std::string name = dir.File(entry == 8 ? "handheld.ddd" : "desktop.ddd");
    ASSERT_EQ(SaveDDD(part, name.c_str(), target), 1);
    const std::string file = ScratchDirectory::Read(name);
    // Size is a 24-byte header, 4 bytes per palette word and 8 per texture coordinate, then per
    // frame 28 bytes (a count, a 12-byte offset and a 12-byte scale) plus five entries. For
    // handheld that is 24 + 4·palette + 40 + 2·(28 + 40).
    const size_t expected = 24 + 4 * size_t(part.palette.Count()) + 8 * 5 + 2 * (28 + 5 * size_t(entry));
    EXPECT_EQ(file.size(), expected) << entry;

    MeshObjectX loaded;
    ASSERT_EQ(LoadDDD(loaded, name.c_str(), target), 1);
    // Writing the loaded part again must reproduce the file exactly, so no field is lost or
    // altered.
    EXPECT_EQ(DDDFileBytes(loaded, target), Bytes(file));
    EXPECT_EQ(loaded.normalsState, 1);
    ASSERT_EQ(loaded.frames.Count(), 2);
    EXPECT_EQ(loaded.frames[1].offset[2], part.frames[1].offset[2]);
    EXPECT_EQ(loaded.frames[1].scale[0], part.frames[1].scale[0]);
    EXPECT_EQ(loaded.frames[0].packed[2].normalIndex, 17);
    EXPECT_EQ(loaded.frames[0].packed[2].tangentIndex, 0);
    EXPECT_EQ(loaded.vList[4], part.vList[4]);
    // Loading fills the packed entries only; triangles stay empty until Build is called.
    EXPECT_EQ(loaded.frames[0].triangles.Count(), 0);  // the caller builds the drawable form
  }
}

// A part with no frames writes just the 24-byte header.
TEST(DddFile, APartWithoutFramesIsTwentyFourBytesAndReadsBackEmpty) {
  ScratchDirectory dir;
  const std::string name = dir.File("empty.ddd");
  MeshObjectX empty;
  ASSERT_EQ(empty.SaveDDD(name.c_str()), 1);
  EXPECT_EQ(ScratchDirectory::Read(name).size(), 24u);
  // Loading over a part that already has frames and a palette must clear both.
  MeshObjectX loaded = TwoFramePart();
  EXPECT_EQ(loaded.LoadDDD(name.c_str()), 1);
  EXPECT_EQ(loaded.frames.Count(), 0);
  EXPECT_EQ(loaded.palette.Count(), 0);
}

// A file written with one entry size is refused by a reader of the other size.
TEST(DddFile, AFileOfTheOtherBuildsEntrySizeIsRefused) {
  const MeshObjectX part = TwoFramePart();
  for (BuildTarget writer : kBothTargets) {
    for (BuildTarget reader : kBothTargets) {
      if (writer == reader) continue;
      MeshObjectX loaded = TwoFramePart();
      EXPECT_EQ(Read(loaded, DDDFileBytes(part, writer), reader), 0);
      EXPECT_EQ(loaded.frames.Count(), 0);  // a failed read leaves the part empty
    }
  }
}

// The reader takes what the counts ask for and stops: bytes appended after the last frame are
// never looked at.
TEST(DddFile, BytesAfterTheLastFrameAreNotRead) {
  const MeshObjectX part = TwoFramePart();
  for (BuildTarget target : kBothTargets) {
    const std::vector<uint8_t> whole = DDDFileBytes(part, target);
    // The tails are a single NUL, a line of text and 300 0xFF bytes, none of which form valid
    // data.
    for (const std::string& tail : {std::string(1, '\0'), std::string("appended by a tool\n"),
                                    std::string(300, '\xFF')}) {
      std::vector<uint8_t> bytes = whole;
      bytes.insert(bytes.end(), tail.begin(), tail.end());
      MeshObjectX loaded;
      ASSERT_EQ(Read(loaded, bytes, target), 1) << tail.size();
      EXPECT_EQ(DDDFileBytes(loaded, target), whole);
    }
  }
  // The same holds for a file read from disk through LoadDDD in this build's own size.
  ScratchDirectory dir;
  std::vector<uint8_t> file = DDDFileBytes(part, kBuildTarget);
  file.insert(file.end(), 64, 0x17);
  const std::string name = dir.Write("tail.ddd", file);
  MeshObjectX loaded;
  EXPECT_EQ(loaded.LoadDDD(name.c_str()), 1);
  EXPECT_EQ(loaded.frames.Count(), 2);
}

// The version is stored as an 8-byte double at offset 4. Neighbouring values and 1.0 are all
// refused.
TEST(DddFile, OnlyVersionOnePointZeroTwoIsRead) {
  for (double version : {1.01, 1.03, 1.0}) {
    std::vector<uint8_t> bytes = DDDFileBytes(TwoFramePart(), kBuildTarget);
    std::memcpy(&bytes[4], &version, sizeof version);
    MeshObjectX loaded;
    EXPECT_EQ(Read(loaded, bytes, kBuildTarget), 0) << version;
  }
}

// Each truncation from 4 bytes up to one byte short must fail and leave the part with no frames
// and no palette.
TEST(DddFile, AFileCutShortAnywhereIsAReadError) {
  const std::vector<uint8_t> whole = DDDFileBytes(TwoFramePart(), kBuildTarget);
  for (size_t length = 4; length < whole.size(); ++length) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
    MeshObjectX loaded;
    EXPECT_EQ(Read(loaded, cut, kBuildTarget), 0) << length;
    EXPECT_EQ(loaded.frames.Count(), 0) << length;
    EXPECT_EQ(loaded.palette.Count(), 0) << length;
  }
}

// Each case corrupts one count or index in an otherwise valid file, and the read must fail.
TEST(DddFile, CountsAndIndicesAreCheckedBeforeAnythingIsMade) {
  const std::vector<uint8_t> whole = DDDFileBytes(TwoFramePart(), kBuildTarget);
  // Offset of frame 0's first entry: the header, the palette, five 8-byte texture coordinates,
  // then the 28-byte frame head. So firstEntry - 28 is frame 0's entry count.
  const size_t firstEntry = 24 + 4 * size_t(TwoFramePart().palette.Count()) + 8 * 5 + 28;
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
    bool byte;
  };
  // Within an entry, byte 3 is the normal index and byte 4 the palette index. 162 and 200 lie past
  // the normal table and past this palette.
  const Case cases[] = {
      {"frames beyond the file", 12, 0x7FFFFFFF, false},
      {"palette beyond the file", 16, 0x7FFFFFFF, false},
      {"texture coordinates beyond the file", 20, 0x10000000, false},
      {"entries beyond the file", firstEntry - 28, 0x7FFFFFFF, false},
      {"a normal beyond the table", firstEntry + 3, 162, true},
      {"a colour beyond the palette", firstEntry + 4, 200, true},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = whole;
    if (c.byte) {
      bytes[c.at] = uint8_t(c.value);
    } else {
      PutI32(bytes, c.at, c.value);
    }
    MeshObjectX loaded;
    EXPECT_EQ(Read(loaded, bytes, kBuildTarget), 0) << c.what;
  }
}

TEST(DddFile, ARefusedFileIsReportedWithItsName) {
  // On desktop the messages do not reach stdout, so there is nothing to capture.
  if (kBuildTarget == BuildTarget::Desktop) GTEST_SKIP() << "the desktop's lines go to its error log";
  std::vector<uint8_t> wrongVersion = DDDFileBytes(TwoFramePart(), kBuildTarget);
  // Flipping the lowest bit of the version's first byte changes the stored double to a value other
  // than the accepted version.
  wrongVersion[4] ^= 1;
  const std::vector<uint8_t> otherSize = DDDFileBytes(TwoFramePart(), BuildTarget::Desktop);
  MeshObjectX part;
  testing::internal::CaptureStdout();
  Read(part, wrongVersion, kBuildTarget);
  // A wrong version prints its own line before the generic read error and the file name.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Wrong .ddd version.\n# read error\ntest.ddd\n");
  testing::internal::CaptureStdout();
  Read(part, otherSize, kBuildTarget);
  // An entry-size mismatch prints only the generic read error and the name.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "# read error\ntest.ddd\n");
}

// Counts of -5, -1 and INT32_MIN are taken as zero, so the header-only file loads with no frames.
TEST(DddFile, NegativeCountsReadAsZero) {
  std::vector<uint8_t> bytes = DDDFileBytes(MeshObjectX(), kBuildTarget);
  PutI32(bytes, 12, -5);
  PutI32(bytes, 16, -1);
  PutI32(bytes, 20, INT32_MIN);
  MeshObjectX loaded;
  EXPECT_EQ(Read(loaded, bytes, kBuildTarget), 1);
  EXPECT_EQ(loaded.frames.Count(), 0);
}

// Files that do not start as binary .ddd are handed to the text reader.
TEST(DddFile, ShortFilesAndOtherStartsGoToTheTextForm) {
  ScratchDirectory dir;
  // "DD" is shorter than the text form's "DDDA" marker, so the text read fails and returns 0.
  const std::string name = dir.Write("tiny.ddd", "DD");
  MeshObjectX part;
  EXPECT_EQ(part.LoadDDD(name.c_str()), 0);  // not "DDDA": a read error of the text form
  EXPECT_EQ(part.LoadDDD(dir.File("missing.ddd").c_str()), 0);
  // A text file holding only its marker and version loads successfully.
  const std::string text = dir.Write("text.ddd", "DDDA 1.0");
  EXPECT_EQ(part.LoadDDD(text.c_str()), 1);
}

// A path whose folders do not exist cannot be opened for writing, so SaveDDD returns 0.
TEST(DddFile, SavingToAPlaceThatCannotBeWrittenGivesZero) {
  ScratchDirectory dir;
  MeshObjectX part = TwoFramePart();
  EXPECT_EQ(part.SaveDDD(dir.File("no/such/folder/part.ddd").c_str()), 0);
}

}  // namespace
