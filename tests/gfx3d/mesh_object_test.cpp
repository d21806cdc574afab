/*
 * Tests the storage lifecycle of MeshObjectX and MeshFrame: the empty default state, emptying with
 * Clear(false) against freeing with Clear(true), MeshFrame::Assign, copy assignment of a whole
 * part, and parts moved when a GrowArray grows. FilledPart puts one record in every list of the
 * part and of each frame, so each test can tell whether a list was emptied, freed, copied or
 * moved. Each GrowArray allocates nothing until first used, then 512 records, then grows by 128 at
 * a time.
 */
#include <gtest/gtest.h>

#include "gfx3d/mesh_object.h"

namespace {

// Only x is set, so a test can tell records apart by x alone.
MeshVertex VertexAt(float x) {
  MeshVertex vertex;
  vertex.x = x;
  return vertex;
}

// A part of `frameCount` frames with a few records everywhere.
MeshObjectX FilledPart(int frameCount) {
  // Frame f gets x = f in its build stream, x = f + 0.5 in its triangle list and radius f + 1; for
  // frame 1 that gives the 1.0, 1.5 and 2.0 the Assign test reads back.
  MeshObjectX part;
  for (int f = 0; f < frameCount; ++f) {
    MeshFrame frame;
    frame.buildVertices.Append(VertexAt(float(f)));
    frame.triangles.Append(VertexAt(float(f) + 0.5f));
    // The last field is the palette index, which the Assign test reads back as 7.
    frame.packed.Append(PackedVertex{1, 2, 3, 4, 5, 6, 0, 7});
    frame.radius = float(f) + 1;
    frame.centre[2] = 3;
    part.frames.Append(frame);
  }
  part.drawVertices.Append(VertexAt(9));
  part.uList.Append(0.25f);
  part.vList.Append(0.75f);
  part.palette.Append(0x00FDFDFD);
  part.normalsState = 1;
  part.edgeList.Append(ShadowEdge{});
  part.edgeFlags.Append(1);
  // Distinct texture numbers, so a copy that swapped or dropped them would show.
  part.ta = 0;
  part.tb = 1;
  return part;
}

// No storage is held until the first Append; a step of 128 after a first capacity of 512 is what
// turns 513 appends into a capacity of 640 further down.
TEST(MeshObject, StartsEmptyWithTheDefaultGrowth) {
  const MeshObjectX part;
  EXPECT_EQ(part.frames.Count(), 0);
  EXPECT_EQ(part.frames.Capacity(), 0);
  EXPECT_EQ(part.frames.GrowStep(), 128);
  EXPECT_EQ(part.frames.FirstCapacity(), 512);
  EXPECT_EQ(part.normalsState, 0);
  EXPECT_EQ(part.staticBuffer, 0u);
  EXPECT_EQ(part.streamBuffer, 0u);
  EXPECT_EQ(part.hasColours, 0);
  EXPECT_EQ(part.rampTexture, 0u);
}

TEST(MeshObject, ClearWithoutFullKeepsEveryStorageForRefilling) {
  MeshObjectX part = FilledPart(2);
  // Kept to prove Clear(false) empties the frame's list without giving its storage back.
  const MeshVertex* frameStorage = part.frames[1].triangles.Data();
  part.Clear(false);

  EXPECT_EQ(part.frames.Count(), 0);
  EXPECT_EQ(part.frames.Capacity(), 512);
  // Frame 1 is read past frames.Count(): the cleared frame records stay in the array's storage.
  EXPECT_EQ(part.frames[1].triangles.Count(), 0);  // the frame records stay, emptied
  EXPECT_EQ(part.frames[1].triangles.Data(), frameStorage);
  EXPECT_EQ(part.frames[1].buildVertices.Count(), 0);
  EXPECT_EQ(part.frames[1].packed.Count(), 0);
  // One appended entry already took the whole first capacity of 512, and clearing keeps it.
  EXPECT_EQ(part.frames[1].packed.Capacity(), 512);
  for (int capacity : {part.uList.Capacity(), part.vList.Capacity(), part.palette.Capacity(),
                       part.drawVertices.Capacity(), part.edgeList.Capacity(), part.edgeFlags.Capacity()})
    EXPECT_EQ(capacity, 512);
  EXPECT_EQ(part.uList.Count() + part.vList.Count() + part.palette.Count() +
                part.drawVertices.Count() + part.edgeList.Count() + part.edgeFlags.Count(),
            0);
  EXPECT_EQ(part.normalsState, 0);

  // A refilled frame reuses the storage it had.
  part.frames.Append(MeshFrame());
  part.frames[0].triangles.Append(VertexAt(1));
  EXPECT_EQ(part.frames.Count(), 1);
  // The refilled frame holds storage of the first capacity, not a fresh allocation sized to one
  // record.
  EXPECT_EQ(part.frames[0].triangles.Capacity(), 512);
}

TEST(MeshObject, FullClearFreesEveryStorage) {
  MeshObjectX part = FilledPart(2);
  part.Clear(true);
  // The display-list array is freed as well, though FilledPart never filled it.
  for (int capacity : {part.frames.Capacity(), part.uList.Capacity(), part.vList.Capacity(),
                       part.palette.Capacity(), part.drawVertices.Capacity(),
                       part.edgeList.Capacity(), part.edgeFlags.Capacity(),
                       part.displayLists.Capacity()})
    EXPECT_EQ(capacity, 0);
  EXPECT_EQ(part.frames.Count(), 0);
  EXPECT_EQ(part.normalsState, 0);
}

TEST(MeshFrame, AssignCopiesListsAndBounds) {
  const MeshObjectX source = FilledPart(2);
  MeshFrame copy;
  copy.triangles.Append(VertexAt(42));
  copy.triangles.Append(VertexAt(43));
  // Assign replaces the two triangles already in the copy instead of appending after them.
  copy.Assign(source.frames[1]);
  ASSERT_EQ(copy.triangles.Count(), 1);
  EXPECT_EQ(copy.triangles[0].x, 1.5f);
  EXPECT_EQ(copy.buildVertices[0].x, 1.0f);
  EXPECT_EQ(copy.packed[0].paletteIndex, 7);
  EXPECT_EQ(copy.radius, 2.0f);
  EXPECT_EQ(copy.centre[2], 3.0f);
  // The copy has storage of its own, so later changes to one frame do not show in the other.
  EXPECT_NE(copy.triangles.Data(), source.frames[1].triangles.Data());
}

TEST(MeshObjectX, CopyDuplicatesRecordsAndSharesGLNames) {
  MeshObjectX source = FilledPart(3);
  source.displayLists.Append(11);
  source.rampScale = 0.5f;
  source.hasColours = 1;
  MeshObjectX copy;
  // Copy assignment, not copy construction, onto a part that already exists.
  copy = source;
  EXPECT_EQ(copy.frames.Count(), 3);
  EXPECT_EQ(copy.frames[2].triangles[0].x, 2.5f);
  EXPECT_NE(copy.frames[2].triangles.Data(), source.frames[2].triangles.Data());
  EXPECT_EQ(copy.uList[0], 0.25f);
  EXPECT_EQ(copy.vList[0], 0.75f);
  EXPECT_EQ(copy.palette[0], 0x00FDFDFDu);
  EXPECT_EQ(copy.drawVertices[0].x, 9.0f);
  EXPECT_EQ(copy.normalsState, 1);
  ASSERT_EQ(copy.displayLists.Count(), 1);
  EXPECT_EQ(copy.displayLists[0], 11u);
  EXPECT_EQ(copy.edgeFlags.Count(), 1);
  EXPECT_EQ(copy.rampScale, 0.5f);
  EXPECT_EQ(copy.hasColours, 1);
  EXPECT_EQ(copy.ta, 0);
  EXPECT_EQ(copy.tb, 1);
  source.displayLists.Free();  // the names belong to one part only in what follows
  copy.displayLists.Free();
}

TEST(MeshObjectX, PartsMovedByAGrowingArrayKeepTheirContents) {
  GrowArray<MeshObjectX> parts;
  // 513 parts are one more than the first capacity of 512, so the array must grow to 640 and move
  // all stored parts, including their nested frame lists.
  for (int i = 0; i < 513; ++i) {
    MeshObjectX part = FilledPart(1);
    part.ta = i;
    parts.Append(part);
  }
  EXPECT_EQ(parts.Capacity(), 640);
  EXPECT_EQ(parts[0].ta, 0);
  EXPECT_EQ(parts[511].ta, 511);
  EXPECT_EQ(parts[512].frames[0].triangles[0].x, 0.5f);
}

}  // namespace
