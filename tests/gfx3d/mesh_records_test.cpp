/*
 * Tests the per-vertex records and the packed-normal helpers: VertexColourOf turns a colour word
 * into the stored word and float components, BreakRecord makes the record that starts a primitive,
 * kPackedNormalTable holds the directions that packed normal indices refer to, and
 * NearestNormalIndex and NormalisedDirection map a vector onto that table. The tests depend on one
 * another only through FindEntry, which looks a direction up in the table by exact comparison.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gfx3d/mesh_vertex.h"
#include "gfx3d/packed_normal_table.h"

namespace {

// The colour passed in, the word expected to be stored, and the float components expected in red,
// green, blue order.
struct ColourCase {
  uint32_t input;
  uint32_t word;
  float r, g, b;
};

TEST(VertexColour, ChannelsScaleBy253IntoTheWordAndBy255IntoTheComponents) {
  // Each channel byte c becomes c * 253 / 255 in the word and c / 255 as a component, e.g. 0xFF
  // gives 0xFD and 1.0; red comes from the low byte and blue from the third.
  const ColourCase cases[] = {
      {0xFFFFFF, 0x00FDFDFD, 1, 1, 1},
      {0x000000, 0x00000000, 0, 0, 0},
      {0x0000FF, 0x000000FD, 1, 0, 0},
      {0xFF0000, 0x00FD0000, 0, 0, 1},
      {0x00FF00, 0x0000FD00, 0, 1, 0},
      // 0x80 / 255 x 253 = 126.99: truncated, not rounded.
      {0x808080, 0x007E7E7E, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f},
      {0xFFFFFFFB, 0x00FDFDF9, 251 / 255.0f, 1, 1},
  };
  for (const ColourCase& c : cases) {
    const VertexColour colour = VertexColourOf(c.input);
    EXPECT_EQ(colour.word, c.word) << std::hex << c.input;
    EXPECT_FLOAT_EQ(colour.r, c.r) << std::hex << c.input;
    EXPECT_FLOAT_EQ(colour.g, c.g) << std::hex << c.input;
    EXPECT_FLOAT_EQ(colour.b, c.b) << std::hex << c.input;
  }
}

// From 0xFFFFFFFC up, which takes in every break word, the value is kept whole and the components
// are white.
TEST(VertexColour, ValuesAboveTheColourRangeStayAsGivenWithWhiteComponents) {
  for (uint32_t input : {0xFFFFFFFCu, kBreakFan, kBreakStrip, kBreakTriangles}) {
    const VertexColour colour = VertexColourOf(input);
    EXPECT_EQ(colour.word, input);
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 1.0f);
    EXPECT_EQ(colour.b, 1.0f);
  }
}

// A break record holds no geometry or texture position; only its colour word tells which primitive
// follows.
TEST(VertexColour, BreakRecordsAreZeroFilledAndWhite) {
  const MeshVertex record = BreakRecord(kBreakStrip);
  EXPECT_EQ(record.colour, kBreakStrip);
  EXPECT_EQ(record.x, 0.0f);
  EXPECT_EQ(record.u, 0.0f);
  EXPECT_EQ(record.paletteIndex, 0);
  EXPECT_EQ(record.r, 1.0f);
  EXPECT_EQ(record.b, 1.0f);
}

// Returns the first index whose entry equals v exactly, or -1 when none does.
int FindEntry(Vector3 v) {
  for (int i = 0; i < kPackedNormalCount; ++i) {
    const Vector3& t = kPackedNormalTable[i];
    if (t.x == v.x && t.y == v.y && t.z == v.z) return i;
  }
  return -1;
}

// Pins three entries to their indices, since packed vertices store indices into this table and a
// reordering would change every decoded direction.
TEST(PackedNormalTable, HoldsTheFilesDirectionsInTheirOrder) {
  EXPECT_EQ(FindEntry({-0.525731f, 0.0f, 0.850651f}), 0);
  EXPECT_EQ(FindEntry({-0.688191f, -0.587785f, -0.425325f}), 161);
  EXPECT_EQ(FindEntry({0, 0, 1}), 5);
}

// The directions are the vertices of a subdivided icosahedron: unit vectors, all different,
// and the set is unchanged by flipping the sign of any axis or rotating the axes. A mistyped
// entry breaks one of these.
TEST(PackedNormalTable, IsAUnitSetSymmetricUnderAxisFlipsAndRotation) {
  for (int i = 0; i < kPackedNormalCount; ++i) {
    const Vector3 t = kPackedNormalTable[i];
    // The entries are written to six decimals, hence the tolerance of 2e-6.
    EXPECT_NEAR(std::sqrt(Dot(t, t)), 1.0, 2e-6) << i;
    // FindEntry returns the first match, so an earlier duplicate would give a smaller index than
    // i.
    EXPECT_EQ(FindEntry(t), i) << "entry " << i << " repeats an earlier one";
    EXPECT_NE(FindEntry({-t.x, t.y, t.z}), -1) << i;
    EXPECT_NE(FindEntry({t.x, -t.y, t.z}), -1) << i;
    EXPECT_NE(FindEntry({t.x, t.y, -t.z}), -1) << i;
    // A cyclic rotation of the axes: (x, y, z) becomes (y, z, x).
    EXPECT_NE(FindEntry({t.y, t.z, t.x}), -1) << i;
  }
}

// Each entry maps back to its own index; the zero vector has no direction and gives entry 0, raw
// or after NormalisedDirection, which leaves it zero.
TEST(NearestNormalIndex, FindsEachEntryAndMapsZeroToEntryZero) {
  for (int i = 0; i < kPackedNormalCount; ++i) EXPECT_EQ(NearestNormalIndex(kPackedNormalTable[i]), i);
  EXPECT_EQ(NearestNormalIndex({0, 0, 0}), 0);
  EXPECT_EQ(NearestNormalIndex(NormalisedDirection({0, 0, 0})), 0);
}

TEST(NearestNormalIndex, PicksTheClosestDirectionForVectorsBetweenEntries) {
  // Slightly off +y and -x: still those entries.
  EXPECT_EQ(NearestNormalIndex(NormalisedDirection({0.01f, 1, 0.01f})), FindEntry({0, 1, 0}));
  EXPECT_EQ(NearestNormalIndex(NormalisedDirection({-1, 0.02f, 0})), FindEntry({-1, 0, 0}));
}

// (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); a vector whose squared length is 5e-8 comes
// back unchanged.
TEST(NormalisedDirection, LeavesTinyVectorsAlone) {
  const Vector3 n = NormalisedDirection({0, 3, 4});
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  const Vector3 tiny = NormalisedDirection({0.0001f, 0.0002f, 0});  // squared length 5e-8
  EXPECT_EQ(tiny.x, 0.0001f);
  EXPECT_EQ(tiny.y, 0.0002f);
}

}  // namespace
