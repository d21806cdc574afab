#include <gtest/gtest.h>

#include <initializer_list>

#include "gfx3d/mesh_object.h"
#include "gfx3d/packed_normal_table.h"

namespace {

struct Corner {
  float x = 0, y = 0, z = 0, u = 0, v = 0;
};

MeshVertex VertexOf(const Corner& c) {
  MeshVertex vertex;
  vertex.x = c.x, vertex.y = c.y, vertex.z = c.z, vertex.u = c.u, vertex.v = c.v;
  vertex.colour = 0x00FDFDFD;
  return vertex;
}

// A part whose frames each hold one primitive of the corners, packed.
MeshObjectX PackedPart(uint32_t breakWord, std::initializer_list<std::initializer_list<Corner>> frames) {
  MeshObjectX part;
  for (const auto& corners : frames) {
    MeshFrame frame;
    frame.buildVertices.Append(BreakRecord(breakWord));
    for (const Corner& c : corners) frame.buildVertices.Append(VertexOf(c));
    part.frames.Append(frame);
  }
  part.PackVertices();
  return part;
}

const uint8_t kPlusZ = NearestNormalIndex({0, 0, 1});
const uint8_t kMinusZ = NearestNormalIndex({0, 0, -1});

TEST(ComputeNormals, AStripsSecondFaceIsFlippedSoBothFacesAgreeAtTheSharedEdge) {
  // Without the flip the faces at B and C would cancel to a zero normal.
  MeshObjectX part = PackedPart(kBreakStrip, {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}});
  part.ComputeNormals(true, false, false);
  EXPECT_EQ(part.normalsState, 1);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(part.frames[0].packed[j].normalIndex, kPlusZ) << j;
}

TEST(ComputeNormals, AFanTurnsAroundItsFirstVertex) {
  // As a strip, the second triangle (B, C, D) would face +z at D.
  MeshObjectX part = PackedPart(kBreakFan, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}});
  part.ComputeNormals(true, false, false);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(part.frames[0].packed[j].normalIndex, kMinusZ) << j;
}

TEST(ComputeNormals, EveryFrameGetsTheNormalsOfItsOwnFaces) {
  // The second frame turns the triangle over.
  MeshObjectX part = PackedPart(kBreakTriangles, {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                                                  {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  part.ComputeNormals(true, false, false);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(part.frames[0].packed[j].normalIndex, kPlusZ) << j;
    EXPECT_EQ(part.frames[1].packed[j].normalIndex, kMinusZ) << j;
  }
}

TEST(ComputeNormals, TangentsFollowTheTextureMappingAndAreComputedOnce) {
  // u grows along x; v as decoded (the negated stored v) shrinks along y.
  MeshObjectX part = PackedPart(kBreakTriangles, {{{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}}});
  part.frames[0].packed[1].normalIndex = 77;
  part.normalsState = 1;  // normals present: only tangents are made
  part.ComputeNormals(true, true, true);
  const uint8_t plusX = NearestNormalIndex({1, 0, 0});
  const uint8_t minusY = NearestNormalIndex({0, -1, 0});
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(part.frames[0].packed[j].tangentIndex, plusX) << j;
    EXPECT_EQ(part.frames[0].packed[j].binormalIndex, minusY) << j;
  }
  EXPECT_EQ(part.frames[0].packed[1].normalIndex, 77);

  part.frames[0].packed[0].tangentIndex = 5;  // a first entry with a tangent: nothing to do
  part.frames[0].packed[2].tangentIndex = 9;
  part.ComputeNormals(false, false, true);
  EXPECT_EQ(part.frames[0].packed[2].tangentIndex, 9);
}

TEST(ComputeNormals, ADegenerateTextureMappingAddsNoTangent) {
  MeshObjectX part = PackedPart(kBreakTriangles, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}});
  for (int j = 1; j <= 3; ++j) part.frames[0].packed[j].tangentIndex = 33;  // overwritten
  part.normalsState = 1;
  part.ComputeNormals(false, false, true);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(part.frames[0].packed[j].tangentIndex, NearestNormalIndex({0, 0, 0}));
}

TEST(ComputeNormals, APartWithoutPackedEntriesIsLeftAlone) {
  MeshObjectX empty;
  empty.ComputeNormals(true, true, true);
  EXPECT_EQ(empty.normalsState, 0);
  empty.frames.Append(MeshFrame());
  empty.ComputeNormals(true, true, true);
  EXPECT_EQ(empty.normalsState, 0);
}

TEST(ComputeNormals, LongStreamsGrowTheUniqueListBeyondItsFirstCapacity) {
  // 700 separate triangles, each at its own place: every vertex is its own unique record.
  MeshObjectX part;
  MeshFrame frame;
  frame.buildVertices.Append(BreakRecord(kBreakTriangles));
  for (int t = 0; t < 700; ++t) {
    const float x = float(t % 200), y = float(t / 200) * 2;
    for (Corner c : {Corner{x, y, 0}, Corner{x, y + 1, 0}, Corner{x + 1, y, 0}}) frame.buildVertices.Append(VertexOf(c));
  }
  part.frames.Append(frame);
  part.PackVertices();
  part.ComputeNormals(true, false, false);
  for (int j = 1; j < part.frames[0].packed.Count(); ++j) ASSERT_EQ(part.frames[0].packed[j].normalIndex, kPlusZ) << j;
}

TEST(PackVertices, NormalsAreNormalisedBeforeTheyArePackedAndBreaksKeepNoGeometry) {
  MeshObjectX part;
  MeshFrame frame;
  MeshVertex vertex = VertexOf({1, 2, 3, 0.25f});
  vertex.nx = 0, vertex.ny = -4, vertex.nz = 0;
  frame.buildVertices.Append(vertex);
  MeshVertex strayBreak = BreakRecord(kBreakFan);
  strayBreak.x = 1000;  // not part of the grid
  frame.buildVertices.Append(strayBreak);
  part.frames.Append(frame);
  part.uList.Append(9);  // stale: packing refills the list from frame 0
  part.PackVertices();
  EXPECT_EQ(part.frames[0].packed[0].normalIndex, NearestNormalIndex({0, -1, 0}));
  EXPECT_EQ(part.frames[0].scale[0], 1.0f);
  EXPECT_EQ(part.frames[0].offset[0], -1.0f);
  EXPECT_EQ(part.uList.Count(), 2);
  EXPECT_EQ(part.uList[0], 0.25f);
  EXPECT_EQ(part.palette.Count(), 2);
  EXPECT_EQ(part.frames[0].packed[1].paletteIndex, 1);
}

TEST(ComputeFrameBounds, TheSphereAroundTheMeanOfTheTriangleList) {
  MeshObjectX part;
  part.frames.Append(MeshFrame());
  part.frames.Append(MeshFrame());
  for (Corner c : {Corner{0, 0, 0}, Corner{2, 0, 0}, Corner{1, 3, 0}}) part.frames[0].triangles.Append(VertexOf(c));
  part.frames[1].radius = 7;
  part.ComputeFrameBounds();
  EXPECT_FLOAT_EQ(part.frames[0].centre[0], 1);
  EXPECT_FLOAT_EQ(part.frames[0].centre[1], 1);
  EXPECT_FLOAT_EQ(part.frames[0].radius, 2);
  EXPECT_EQ(part.frames[1].radius, 0);  // no triangles
  EXPECT_EQ(part.frames[1].centre[0], 0);
}

}  // namespace
