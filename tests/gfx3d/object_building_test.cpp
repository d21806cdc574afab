/*
 * Tests how Rainbows3D builds objects into its slots: StartObject makes a slot current through the
 * global gCurrentBuildSlot and opens its first part's first frame with a break record, AddVertex
 * and BeginPrimitive append to that frame's build stream, and EndObject packs the stream, computes
 * normals by the renderer's normalsMode and ends the building. BuildCube fills a slot in one call
 * and ResizeSlotParts grows a slot's part array. The fixture resets gCurrentBuildSlot before and
 * after each test, because it outlives the renderer and a test may leave an object unfinished.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gfx3d/mesh_quantise.h"
#include "gfx3d/packed_normal_table.h"
#include "gfx3d/rainbows3d.h"

namespace {

constexpr uint32_t kWhiteWord = 0x00FDFDFD;

// A renderer without a screen: building objects needs none.
class ObjectBuilding : public ::testing::Test {
 protected:
  // A slot left current by another test would take this test's vertices.
  void SetUp() override { gCurrentBuildSlot = -1; }
  void TearDown() override { gCurrentBuildSlot = -1; }

  // Building writes to the first part and its first frame, so these are where results are read.
  MeshObjectX& Part(int slot) { return renderer->slots[slot].parts[0]; }
  MeshFrame& Frame(int slot) { return Part(slot).frames[0]; }
  // A white vertex with texture position (0, 0).
  void Add(float x, float y, float z) { renderer->AddVertex(x, y, z, 0, 0, 0xFFFFFF); }

  std::unique_ptr<Rainbows3D> renderer = std::make_unique<Rainbows3D>(nullptr);
};

TEST_F(ObjectBuilding, ThreeVerticesWithoutNormalsPackOneStripOfOneTriangle) {
  renderer->normalsMode = 0;
  // A second argument of 1 opens the object with a strip break; 0 opens it with a triangle-list
  // break, as slot 6 shows below.
  renderer->StartObject(7, 1);
  EXPECT_EQ(gCurrentBuildSlot, 7);
  renderer->AddVertex(0, 0, 0, 0.5f, 0.25f, 0x0000FF);
  Add(1, 0, 0);
  Add(0, 1, 0);
  renderer->EndObject();

  EXPECT_EQ(gCurrentBuildSlot, -1);
  const ObjectSlot& slot = renderer->slots[7];
  EXPECT_EQ(slot.present, 1);
  EXPECT_EQ(slot.fromCollection, 0);
  ASSERT_EQ(slot.parts.Count(), 1);
  ASSERT_EQ(Part(7).frames.Count(), 1);
  // Packing moves the records into the packed list and empties the build stream.
  EXPECT_EQ(Frame(7).buildVertices.Count(), 0);
  ASSERT_EQ(Frame(7).packed.Count(), 4);  // the strip's break record and three vertices
  EXPECT_EQ(Part(7).normalsState, 0);
  // The palette holds each distinct colour word once, in the order first met, beginning with the
  // break word.
  ASSERT_EQ(Part(7).palette.Count(), 3);
  EXPECT_EQ(Part(7).palette[0], kBreakStrip);
  EXPECT_EQ(Part(7).palette[1], 0x000000FDu);  // red, channels scaled by 253
  EXPECT_EQ(Part(7).palette[2], kWhiteWord);
  EXPECT_EQ(Frame(7).packed[1].paletteIndex, 1);
  EXPECT_EQ(Frame(7).packed[3].paletteIndex, 2);
  // One texture position per packed entry, the break record's included.
  ASSERT_EQ(Part(7).uList.Count(), 4);
  EXPECT_EQ(Part(7).uList[1], 0.5f);
  EXPECT_EQ(Part(7).vList[1], 0.25f);
}

TEST_F(ObjectBuilding, TheBreakRecordCountsTowardsTheThreeRecordsThatArePacked) {
  // A break record and two vertices make three records, which are packed; a break record and one
  // vertex are not, and the slot ends empty yet present.
  renderer->StartObject(1, 1);
  Add(0, 0, 0);
  Add(1, 1, 1);
  renderer->EndObject();
  EXPECT_EQ(Frame(1).packed.Count(), 3);

  renderer->StartObject(2, 1);
  Add(0, 0, 0);
  renderer->EndObject();
  EXPECT_EQ(renderer->slots[2].present, 1);  // emptied, yet present
  EXPECT_EQ(Part(2).frames.Count(), 0);
  EXPECT_EQ(Part(2).palette.Count(), 0);
  EXPECT_EQ(gCurrentBuildSlot, -1);
}

TEST_F(ObjectBuilding, BreaksCarryTheirKindAndBreakWordsAddedAsColoursActAsBreaks) {
  renderer->StartObject(3, 1);
  // With the strip already open from StartObject, kinds 0, 2 and 5 add triangle-list, fan and
  // strip breaks in turn.
  renderer->BeginPrimitive(0);
  renderer->BeginPrimitive(2);
  renderer->BeginPrimitive(5);
  // A vertex whose colour is a break word is stored as a break record, position dropped and
  // components white.
  renderer->AddVertex(1, 2, 3, 0, 0, kBreakFan);
  const GrowArray<MeshVertex>& stream = Frame(3).buildVertices;
  ASSERT_EQ(stream.Count(), 5);
  const uint32_t expected[] = {kBreakStrip, kBreakTriangles, kBreakFan, kBreakStrip, kBreakFan};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(stream[i].colour, expected[i]) << i;
    EXPECT_EQ(stream[i].r, 1.0f);
    EXPECT_EQ(stream[i].b, 1.0f);
  }
  EXPECT_EQ(stream[1].x, 0.0f);
}

TEST_F(ObjectBuilding, OperationsWithoutAStartedObjectDoNothing) {
  // With no object started, none of these calls reaches any slot.
  renderer->AddVertex(1, 2, 3, 0, 0, 0xFFFFFF);
  renderer->BeginPrimitive(0);
  renderer->EndObject();
  for (const ObjectSlot& slot : renderer->slots) {
    ASSERT_EQ(slot.present, 0);
    ASSERT_EQ(slot.parts.Count(), 0);
  }
}

TEST_F(ObjectBuilding, ASecondStartDiscardsTheFirstObjectAndEmptiesTheSlot) {
  // Slot 4 is filled and marked as loaded from a collection before it is restarted.
  renderer->BuildCube(4, 2);
  ObjectSlot& slot = renderer->slots[4];
  slot.fromCollection = 1;
  const MeshObjectX* partStorage = slot.parts.Data();

  renderer->StartObject(4, 1);
  Add(5, 5, 5);
  // Starting slot 6 abandons slot 4 unfinished: its break record and one vertex stay unpacked.
  renderer->StartObject(6, 0);
  EXPECT_EQ(gCurrentBuildSlot, 6);
  EXPECT_EQ(slot.present, 0);
  EXPECT_EQ(slot.fromCollection, 0);
  EXPECT_EQ(slot.parts.Data(), partStorage);  // storage kept for refilling
  EXPECT_EQ(Frame(4).buildVertices.Count(), 2);  // abandoned, never ended
  EXPECT_EQ(Frame(6).buildVertices[0].colour, kBreakTriangles);
}

TEST_F(ObjectBuilding, SlotNumbersOutsideTheRangeBuildNothing) {
  for (int bad : {-1, Rainbows3D::kSlotCount, 1 << 30}) {
    renderer->StartObject(2, 1);
    // Each bad number follows a valid start of slot 2; no slot is current afterwards, so the Add
    // below reaches nothing and slot 2 keeps only its break record.
    renderer->StartObject(bad, 1);
    EXPECT_EQ(gCurrentBuildSlot, -1) << bad;
    Add(1, 1, 1);
    renderer->EndObject();
    EXPECT_EQ(Frame(2).buildVertices.Count(), 1) << bad;
    // BuildCube with a bad number builds nothing and makes no slot current.
    renderer->BuildCube(bad, 1);
    EXPECT_EQ(gCurrentBuildSlot, -1);
  }
}

TEST_F(ObjectBuilding, ACoordinatePlaneQuantisesToByteZeroWithStepOne) {
  renderer->normalsMode = 0;
  renderer->StartObject(0, 1);
  // Ranges of 510 and 255 give steps of 2 and 1, exact in every float precision.
  Add(-255, 0, 5);
  // A value v is packed as v / scale + offset, truncated, and decoded as (byte - offset) * scale:
  // x runs over 510, scale 2, offset 127.5, so -255, 255 and 0 give bytes 0, 255 and 127.
  Add(255, 255, 5);
  Add(0, 127.5f, 5);
  renderer->EndObject();
  const MeshFrame& frame = Frame(0);
  EXPECT_EQ(frame.scale[2], 1.0f);
  // All z are 5, a zero range: the scale is 1 and the offset -5, so every z packs to byte 0.
  EXPECT_EQ(frame.offset[2], -5.0f);
  EXPECT_EQ(frame.scale[0], 2.0f);
  EXPECT_EQ(frame.offset[0], 127.5f);
  EXPECT_EQ(frame.scale[1], 1.0f);
  EXPECT_EQ(frame.offset[1], 0.0f);
  // y spans 0 to 255 with scale 1, and 127.5 truncates to 127.
  const uint8_t xs[] = {0, 255, 127}, ys[] = {0, 255, 127};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(frame.packed[i].pz, 0) << i;
    EXPECT_EQ(frame.packed[i].px, xs[i - 1]) << i;
    EXPECT_EQ(frame.packed[i].py, ys[i - 1]) << i;
  }
}

TEST_F(ObjectBuilding, APaletteBeyond256WordsWrapsThePackedIndex) {
  renderer->normalsMode = 0;
  renderer->StartObject(0, 0);
  // Even channel values stay distinct when scaled by 253 / 255.
  for (uint32_t c = 0; c < 300; ++c) {
    // c = 129 gives red 2 and green 2; every colour is new, so entry j of the packed list uses
    // palette word j.
    renderer->AddVertex(float(c), 0, 0, 0, 0, (c / 128 * 2) << 8 | (c % 128 * 2));
  }
  renderer->EndObject();
  ASSERT_EQ(Part(0).palette.Count(), 301);  // the break word and 300 colours
  // The stored index keeps only the low byte: entry 256 gives 0 and entry 300 gives 300 - 256 =
  // 44.
  EXPECT_EQ(Frame(0).packed[255].paletteIndex, 255);
  EXPECT_EQ(Frame(0).packed[256].paletteIndex, 0);
  EXPECT_EQ(Frame(0).packed[300].paletteIndex, 44);
}

TEST_F(ObjectBuilding, TheCubeIsOneWhiteStripOverItsEightCorners) {
  renderer->normalsMode = 0;
  // Edge 510 puts the corners at -255 and 255.
  renderer->BuildCube(9, 510);  // a step of exactly 2 puts the corners on bytes 0 and 255
  EXPECT_EQ(renderer->slots[9].present, 1);
  const MeshFrame& frame = Frame(9);
  // One strip break record followed by the 16 vertices named by kCubeCornerOrder.
  ASSERT_EQ(frame.packed.Count(), 17);
  ASSERT_EQ(Part(9).palette.Count(), 2);
  EXPECT_EQ(Part(9).palette[0], kBreakStrip);
  EXPECT_EQ(Part(9).palette[1], kWhiteWord);
  // Corner n has x high for 1, 3, 4, 5; y high for 2, 3, 4, 6; z high for 4, 5, 6, 7.
  auto high = [](int corner, int axis) {
    static const int kHigh[3][8] = {{0, 1, 0, 1, 1, 1, 0, 0}, {0, 0, 1, 1, 1, 0, 1, 0}, {0, 0, 0, 0, 1, 1, 1, 1}};
    return kHigh[axis][corner] ? 255 : 0;
  };
  for (int i = 0; i < 16; ++i) {
    const PackedVertex& entry = frame.packed[i + 1];
    const int corner = kCubeCornerOrder[i];
    EXPECT_EQ(entry.px, high(corner, 0)) << i;
    EXPECT_EQ(entry.py, high(corner, 1)) << i;
    EXPECT_EQ(entry.pz, high(corner, 2)) << i;
    EXPECT_EQ(entry.paletteIndex, 1);
    EXPECT_EQ(Part(9).uList[i + 1], 0.0f);
    EXPECT_EQ(Part(9).vList[i + 1], 0.0f);
    const Vector3 decoded = DecodePackedPosition(frame, entry);
    // Every corner decodes to a distance of 255 from the origin on x and z.
    EXPECT_EQ(std::fabs(decoded.x), 255.0f);
    EXPECT_EQ(std::fabs(decoded.z), 255.0f);
  }
}

TEST_F(ObjectBuilding, EndingComputesNormalsByTheRenderersMode) {
  // Two independent triangles meeting at the origin and at (0, 1, 0), one facing +z, one +x.
  auto build = [&](int mode) {
    // Mode 1 gives each face its own normal, mode 2 averages the normals of faces that meet at the
    // same position, and mode 3 computes none.
    renderer->normalsMode = mode;
    renderer->StartObject(0, 0);
    Add(0, 0, 0), Add(0, 1, 0), Add(1, 0, 0);
    Add(0, 0, 0), Add(0, 0, 1), Add(0, 1, 0);
    renderer->EndObject();
    // Returned by value, since the next build refills the same slot.
    return Frame(0).packed;
  };
  const uint8_t plusZ = NearestNormalIndex({0, 0, 1});
  const uint8_t plusX = NearestNormalIndex({1, 0, 0});
  // Where the two triangles meet, the +z and +x faces average to the direction between them.
  const uint8_t between = NearestNormalIndex(NormalisedDirection({1, 0, 1}));

  const GrowArray<PackedVertex> perEntry = build(1);
  EXPECT_EQ(Part(0).normalsState, 1);
  EXPECT_EQ(perEntry[1].normalIndex, plusZ);
  EXPECT_EQ(perEntry[4].normalIndex, plusX);

  const GrowArray<PackedVertex> welded = build(2);
  EXPECT_EQ(welded[1].normalIndex, between);
  EXPECT_EQ(welded[4].normalIndex, between);
  // Entries 1 to 3 are the first triangle and 4 to 6 the second, after the break record at entry
  // 0.
  EXPECT_EQ(welded[2].normalIndex, between);  // (0, 1, 0) in both
  EXPECT_EQ(welded[3].normalIndex, plusZ);    // only in the first
  EXPECT_EQ(welded[5].normalIndex, plusX);

  build(3);
  EXPECT_EQ(Part(0).normalsState, 0);
}

TEST_F(ObjectBuilding, ResizingPartsMovesThemInOrderAndKeepsTheCount) {
  GrowArray<MeshObjectX> parts;
  // A first resize takes the first capacity of 512.
  Rainbows3D::ResizeSlotParts(parts, 2);
  EXPECT_EQ(parts.Capacity(), 512);
  // Resizing only reserves storage; SetCount makes the parts usable.
  parts.SetCount(2);
  parts[1].palette.Append(42);
  parts[1].ta = 3;
  Rainbows3D::ResizeSlotParts(parts, 600);
  // 600 needs more than 512, so the array grows by one step of 128 to 640 and moves the stored
  // parts in order.
  EXPECT_EQ(parts.Capacity(), 640);
  EXPECT_EQ(parts.Count(), 2);
  ASSERT_EQ(parts[1].palette.Count(), 1);
  EXPECT_EQ(parts[1].palette[0], 42u);
  EXPECT_EQ(parts[1].ta, 3);
  // A smaller request never shrinks the storage.
  Rainbows3D::ResizeSlotParts(parts, 10);
  EXPECT_EQ(parts.Capacity(), 640);
}

}  // namespace
