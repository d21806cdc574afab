// The commands that build, save and query objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "gfx3d/object_commands.h"
#include "gfx3d/rainbows3d.h"
#include "gfx3d/shader_commands.h"
#include "object_fixtures.h"
#include "support/child_programs.h"
#include "support/scratch_directory.h"

namespace {

class ObjectCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The command functions used below reach the renderer only through the global gRainbows3D, so
    // it must point at this test's renderer before any command runs; gCurrentBuildSlot starts at
    // -1 so no build is open.
    gRainbows3D = renderer_.get();
    gCurrentBuildSlot = -1;
  }
  void TearDown() override {
    // The renderer is destroyed with the fixture, so the global is cleared and no later test can
    // reach a freed renderer.
    gRainbows3D = nullptr;
    gCurrentBuildSlot = -1;
  }

  // A part whose frame 0 holds `count` triangles; triangle i's corner k lies at
  // (base + i, k, 0) with texture coordinates (i, k). A second frame holds one triangle.
  static MeshObjectX PartOfTriangles(int count, float base) {
    // Both frames are appended before any vertex, so frames[0] and frames[1] exist while the loop
    // fills them. Frame 1 only receives the corners of triangle 0.
    MeshObjectX part;
    part.frames.Append(MeshFrame());
    part.frames.Append(MeshFrame());
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < 3; ++k) {
        MeshVertex corner = StreamVertex(base + float(i), float(k), 0, float(i), float(k), 0x0000FF);
        corner.nz = 1;
        part.frames[0].triangles.Append(corner);
        if (i == 0) part.frames[1].triangles.Append(corner);
      }
    }
    return part;
  }

  // Slot 3: two parts of 4 and 6 triangles.
  void MakeTwoPartObject() {
    // Part 0's triangles start at x = 0 and part 1's at x = 100, so a face's first coordinate
    // shows which part and triangle it came from.
    ObjectSlot& slot = renderer_->slots[3];
    slot.parts.Append(PartOfTriangles(4, 0));
    slot.parts.Append(PartOfTriangles(6, 100));
    slot.present = 1;
  }

  std::unique_ptr<Rainbows3D> renderer_ = std::make_unique<Rainbows3D>(nullptr);
};

TEST_F(ObjectCommandsTest, FacesAreCountedThroughThePartsInOrder) {
  MakeTwoPartObject();
  // Faces are counted across all parts: 4 + 6 = 10. Slot 4 has no parts, and slot 5000 lies beyond
  // the slot table.
  EXPECT_EQ(CmdGetObjectFaceCount(3), 10);
  EXPECT_EQ(CmdGetObjectFaceCount(4), 0);
  EXPECT_EQ(CmdGetObjectFaceCount(5000), 0);

  BasicArray<double> face;
  // Face 5 passes part 0's four triangles (0 to 3) and lands on triangle 1 of part 1, so x = 100 +
  // 1 = 101. Each of the 3 rows holds 9 fields: position, texture coordinates, colour as the
  // command reports it, then the normal.
  CmdGetObjectFace(3, 0, 5, face);  // triangle 1 of part 1
  ASSERT_EQ(face.Shape().size0, 3);
  ASSERT_EQ(face.Shape().size1, 9);
  for (int k = 0; k < 3; ++k) {
    const double expected[9] = {101, double(k), 0, 1, double(k), double(0x000000FDu), 0, 0, 1};
    for (int field = 0; field < 9; ++field) EXPECT_EQ(face.At(k, field), expected[field]) << k << " " << field;
  }
  // The face number is truncated, so 3.9 reads as face 3, the last of part 0, at x = 0 + 3.
  CmdGetObjectFace(3, 0, 3.9, face);  // truncated: the last triangle of part 0
  EXPECT_EQ(face.At(0, 0), 3.0);
}

TEST_F(ObjectCommandsTest, AFaceThatIsNotThereLeavesTheArrayAtZero) {
  MakeTwoPartObject();
  struct Case {
    const char* what;
    double slot, frame, face;
  };
  // Each case lies past an end: a face one past the count, a negative index, frame 2 where parts
  // only have 0 and 1, and slots that are empty or outside the table.
  const Case cases[] = {{"face 10 of 10", 3, 0, 10},    {"a negative face", 3, 0, -1},
                        {"a frame no part has", 3, 2, 0}, {"a negative frame", 3, -1, 0},
                        {"an empty slot", 4, 0, 0},       {"a slot beyond the table", 4096, 0, 0}};
  for (const Case& c : cases) {
    BasicArray<double> face;
    // The array starts with two elements and a 7 in it, so the checks show the command reshapes it
    // to 3 x 9 and zeroes every field.
    face.Dim(2);
    face.At(1) = 7;
    CmdGetObjectFace(c.slot, c.frame, c.face, face);
    ASSERT_EQ(face.Shape().size1, 9) << c.what;
    for (int k = 0; k < 3; ++k) {
      for (int field = 0; field < 9; ++field) EXPECT_EQ(face.At(k, field), 0.0) << c.what;
    }
  }
  // Frame 1 exists in both parts with one triangle each: face 1 is part 1's.
  BasicArray<double> face;
  // In frame 1 each part holds a single triangle, so face 0 is part 0's and face 1 is part 1's,
  // whose x starts at 100.
  CmdGetObjectFace(3, 1, 1, face);
  EXPECT_EQ(face.At(0, 0), 100.0);
}

TEST_F(ObjectCommandsTest, TheBuildingCommandsMakeAnObjectAndColourMinusOneIsABreak) {
  renderer_->normalsMode = 0;
  CmdObjectStart(8);
  CmdObjectAddVertex(0, 0, 0, 0, 0, 0xFFFFFF);
  CmdObjectAddVertex(1, 0, 0, 0, 0, 0xFFFFFF);
  CmdObjectAddVertex(0, 1, 0, 0, 0, 0xFFFFFF);
  // The record with colour -1 comes between the two triangles, and the part's palette keeps -1 as
  // 0xFFFFFFFF at index 2. The six vertices give six triangle records, which count as 2 faces.
  CmdObjectAddVertex(0, 0, 0, 0, 0, -1);  // independent triangles from here
  CmdObjectAddVertex(0, 0, 1, 0, 0, 0xFFFFFF);
  CmdObjectAddVertex(1, 0, 1, 0, 0, 0xFFFFFF);
  CmdObjectAddVertex(0, 1, 1, 0, 0, 0xFFFFFF);
  CmdObjectNewStrip();
  CmdObjectEnd();
  const MeshObjectX& part = renderer_->slots[8].parts[0];
  EXPECT_EQ(part.palette[2], 0xFFFFFFFFu);
  EXPECT_EQ(part.frames[0].triangles.Count(), 6);
  EXPECT_EQ(CmdGetObjectFaceCount(8), 2);
}

TEST_F(ObjectCommandsTest, SavingWritesTheFirstPartAndNothingForASlotWithoutParts) {
  ScratchDirectory dir;
  MakeTwoPartObject();
  // Part 0 is replaced by one packed strip: a break record plus 4 vertices, which is 5 records.
  // The file is read back expecting those 5.
  renderer_->slots[3].parts[0] = PackedPart({SquareStrip(0)});
  CmdSaveObject(dir.File("saved.ddd").c_str(), 3);
  MeshObjectX loaded;
  EXPECT_EQ(loaded.LoadDDD(dir.File("saved.ddd").c_str()), 1);
  EXPECT_EQ(loaded.frames[0].packed.Count(), 5);

  // Slot 4 has no parts and -1 is outside the table, so neither call creates a file.
  CmdSaveObject(dir.File("none.ddd").c_str(), 4);
  CmdSaveObject(dir.File("beyond.ddd").c_str(), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.ddd"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "beyond.ddd"));
}

// Each value is multiplied by 255 and kept as a byte. 0.5 gives 127.5, truncated to 127. -1/255
// gives -1, whose low 8 bits are 255. The return value points at the first output byte.
TEST(CelShadeRamp, ValuesOfTheFirstDimensionBecomeBytes) {
  BasicArray<double> values;
  values.Dim(4, 2);
  values.At(0) = 0;
  values.At(1) = 0.5;
  values.At(2) = 1;
  values.At(3) = -1.0 / 255;  // the colour rule keeps the low bits of -1
  BasicArray<unsigned char> bytes;
  const unsigned char* first = CelShadeRampBytes(values, bytes);
  EXPECT_EQ(first, &bytes.At(0));
  ASSERT_EQ(bytes.Shape().size0, 4);
  EXPECT_EQ(bytes.At(0), 0);
  EXPECT_EQ(bytes.At(1), 127);
  EXPECT_EQ(bytes.At(2), 255);
  EXPECT_EQ(bytes.At(3), 255);
}

// k / 255 is a little short of its fraction; its product with 255 rounds to exactly k as a
// double, and would truncate to k - 1 if it were kept wider.
TEST(CelShadeRamp, ValuesThatAreWholeBytesOver255GiveThoseBytes) {
  // The negative levels check the low-bit rule: -2 becomes 254 and -128 becomes 128, matching
  // uint8_t(level).
  const int levels[] = {1, 2, 12, 128, 254, -2, -128};
  BasicArray<double> values;
  values.Dim(int(std::size(levels)));
  for (size_t i = 0; i < std::size(levels); ++i) values.At(int(i)) = levels[i] / 255.0;
  BasicArray<unsigned char> bytes;
  CelShadeRampBytes(values, bytes);
  for (size_t i = 0; i < std::size(levels); ++i) {
    EXPECT_EQ(bytes.At(int(i)), uint8_t(levels[i])) << levels[i] << " / 255";
  }
}

TEST(CelShadeRamp, AnArrayWithoutElementsEndsTheProgramWithError9) {
  // An empty input array makes the program exit with code 9. The thread-safe death-test style runs
  // that exit in a fresh child process.
  UseThreadsafeDeathTests();
  BasicArray<double> empty;
  BasicArray<unsigned char> bytes;
  EXPECT_EXIT(CelShadeRampBytes(empty, bytes), testing::ExitedWithCode(9), "");
}

}  // namespace
