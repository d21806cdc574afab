// The drawable form of parts: the triangle lists decoded from packed streams.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gfx3d/mesh_build.h"
#include "gfx3d/rainbows3d.h"
#include "object_fixtures.h"

namespace {

// Positions come back from a grid of 256 steps over each axis's span, truncated onto it.
constexpr float kOneStep = 1.0f / 255;

// Only the position of a vertex, for comparison.
Vector3 At(const MeshVertex& v) { return {v.x, v.y, v.z}; }

// Triangle k is vertices 3k .. 3k+2 of the list; x gets four grid steps of tolerance, y and z one.
void ExpectTriangle(const GrowArray<MeshVertex>& list, int k, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 expected[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const Vector3 got = At(list[3 * k + i]);
    EXPECT_NEAR(got.x, expected[i].x, 4 * kOneStep) << "triangle " << k << " corner " << i;
    EXPECT_NEAR(got.y, expected[i].y, kOneStep) << "triangle " << k << " corner " << i;
    EXPECT_NEAR(got.z, expected[i].z, kOneStep) << "triangle " << k << " corner " << i;
  }
}

// Each break record starts a run: the strip of four gives 2 triangles, the fan of four 2 and the
// list of four 1, 5 in all.
TEST(MeshBuild, StripsFansAndTriangleListsDecodeIntoTheTrianglesTheyDraw) {
  const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
  auto vertex = [](Vector3 p) { return StreamVertex(p.x, p.y, p.z); };
  MeshObjectX part = PackedPart({{BreakRecord(kBreakStrip), vertex(a), vertex(b), vertex(c), vertex(d),
                                  BreakRecord(kBreakFan), vertex(a), vertex(b), vertex(c), vertex(d),
                                  BreakRecord(kBreakTriangles), vertex(a), vertex(b), vertex(c), vertex(d)}});
  part.Build();
  const GrowArray<MeshVertex>& triangles = part.frames[0].triangles;
  ASSERT_EQ(triangles.Count(), 5 * 3);  // the fourth vertex of the list waits for two more
  ExpectTriangle(triangles, 0, a, b, c);
  ExpectTriangle(triangles, 1, c, b, d);  // every second strip triangle keeps its winding
  ExpectTriangle(triangles, 2, a, b, c);
  ExpectTriangle(triangles, 3, a, c, d);
  ExpectTriangle(triangles, 4, a, b, c);
  // The working vertices are sized and filled from frame 0's triangles.
  ASSERT_EQ(part.drawVertices.Count(), triangles.Count());
  EXPECT_EQ(part.drawVertices[4].x, triangles[4].x);
}

TEST(MeshBuild, AStreamWithoutABreakIsATriangleListAndLongStripsAlternate) {
  std::vector<MeshVertex> strip = {BreakRecord(kBreakStrip)};
  // The vertices zig-zag: (0,0), (1,1), (2,0), (3,1), (4,0).
  for (int i = 0; i < 5; ++i) strip.push_back(StreamVertex(float(i), float(i % 2), 0));
  MeshObjectX part = PackedPart({strip, {}});
  // Records 1 to 3 skip frame 0's break record, so frame 1 gets three bare vertices and one
  // triangle.
  part.frames[1].packed.Append(part.frames[0].packed[1]);  // no break record: a list
  part.frames[1].packed.Append(part.frames[0].packed[2]);
  part.frames[1].packed.Append(part.frames[0].packed[3]);
  part.Build();
  // a b c d e: abc, cbd, cde.
  const GrowArray<MeshVertex>& t = part.frames[0].triangles;
  ASSERT_EQ(t.Count(), 9);
  // a = (0,0), b = (1,1), c = (2,0), d = (3,1), e = (4,0).
  ExpectTriangle(t, 1, {2, 0, 0}, {1, 1, 0}, {3, 1, 0});
  ExpectTriangle(t, 2, {2, 0, 0}, {3, 1, 0}, {4, 0, 0});
  EXPECT_EQ(part.frames[1].triangles.Count(), 3);
}

TEST(MeshBuild, CornersCarryTheirTextureCoordinatesWithVNegatedAndTheirTableDirections) {
  MeshObjectX part = PackedPart({SquareStrip(2)});
  part.frames[0].packed[2].normalIndex = 5;    // (0, 0, 1)
  part.frames[0].packed[2].tangentIndex = 52;  // (1, 0, 0)
  part.Build();
  // Triangle vertex 1 comes from packed record 2, as record 0 is the break record.
  const MeshVertex& corner = part.frames[0].triangles[1];  // the strip's second vertex
  EXPECT_EQ(corner.u, 1.0f);
  // v is stored negated, so a coordinate of 1 becomes -1.
  EXPECT_EQ(part.frames[0].triangles[2].v, -1.0f);
  EXPECT_EQ(corner.nz, 1.0f);
  EXPECT_EQ(corner.tangent[0], 1.0f);
  EXPECT_EQ(corner.paletteIndex, part.frames[0].packed[2].paletteIndex);
}

TEST(MeshBuild, PaletteWordsBecomeVertexColoursByEachBuildsRule) {
  struct Case {
    uint32_t word;
    BuildTarget target;
    uint32_t colourWord;
    float red;
  };
  const Case cases[] = {
      // The handheld reads a word as an engine colour once more: white's 253 becomes 251.
      {0x00FDFDFD, BuildTarget::Handheld, 0x00FBFBFB, 253.0f / 255},
      {0x000000FF, BuildTarget::Handheld, 0x000000FD, 1.0f},
      {0x00FDFDFD, BuildTarget::Desktop, 0x00FDFDFD, 253.0f / 255},
      {0x000000FF, BuildTarget::Desktop, 0x000000FF, 1.0f},
      // Above the colour range the word stays and the vertex is white.
      {0xFFFFFFFC, BuildTarget::Handheld, 0xFFFFFFFC, 1.0f},
      {0xFFFFFFFC, BuildTarget::Desktop, 0xFFFFFFFC, 1.0f},
  };
  for (const Case& c : cases) {
    const VertexColour colour = PaletteVertexColour(c.word, c.target);
    EXPECT_EQ(colour.word, c.colourWord) << std::hex << c.word;
    EXPECT_FLOAT_EQ(colour.r, c.red) << std::hex << c.word;
  }
  MeshObjectX part = PackedPart({SquareStrip(0, 0x0000FF)});
  // The part's palette already holds 0x0000FF read once as 0xFD; the desktop keeps it, while the
  // handheld reads it again down to 0xFB.
  DecodeTriangles(part, BuildTarget::Desktop);
  EXPECT_EQ(part.frames[0].triangles[0].colour, 0x000000FDu);
  DecodeTriangles(part, BuildTarget::Handheld);
  EXPECT_EQ(part.frames[0].triangles[0].colour, 0x000000FBu);
}

TEST(MeshBuild, OnlyAColourOtherThanWhiteTurnsTheColourArrayOn) {
  // Pure white and a word above the colour range both leave the colour array off.
  MeshObjectX white = PackedPart({SquareStrip(0)});
  white.palette[1] = 0x00FFFFFF;
  white.palette.Append(0xFFFFFFFC);
  white.Build();
  EXPECT_EQ(white.hasColours, 0);
  MeshObjectX red = PackedPart({SquareStrip(0, 0x0000FF)});
  red.Build();
  EXPECT_EQ(red.hasColours, 1);
}

TEST(MeshBuild, ListsThatDisagreeDecodeWithinThemselves) {
  MeshObjectX part = PackedPart({SquareStrip(0, 0x0000FF)});
  // Index 200 is past the palette, so that vertex is white; the u and v lists cut to two entries
  // leave the third vertex with u = 0.
  part.frames[0].packed[3].paletteIndex = 200;  // beyond the palette
  part.uList.SetCount(2);
  part.vList.SetCount(2);
  part.Build();
  const GrowArray<MeshVertex>& t = part.frames[0].triangles;
  ASSERT_EQ(t.Count(), 6);
  EXPECT_EQ(t[2].r, 1.0f);  // white
  EXPECT_EQ(t[2].b, 1.0f);
  EXPECT_EQ(t[2].u, 0.0f);  // no texture coordinate of its own
  EXPECT_EQ(t[0].b, 0.0f);
}

// A part without frames has nothing to decode and nothing to turn on.
TEST(MeshBuild, APartWithoutFramesIsLeftAsItIs) {
  MeshObjectX part;
  part.Build();
  EXPECT_EQ(part.drawVertices.Count(), 0);
  EXPECT_EQ(part.hasColours, 0);
}

// An object built with the building commands is a solid that collision and picking find.
TEST(MeshBuild, ABuiltObjectHasItsTrianglesAndBoundsAndIsHitByTheTests) {
  auto renderer = std::make_unique<Rainbows3D>(nullptr);
  // A null device is enough for building; resetting the stack first gives the cube an identity
  // placement.
  renderer->ResetTransformStack();
  renderer->BuildCube(3, 1);
  const MeshObjectX& part = renderer->slots[3].parts[0];
  const MeshFrame& frame = part.frames[0];
  ASSERT_EQ(frame.triangles.Count(), 14 * 3);
  EXPECT_EQ(part.drawVertices.Count(), 14 * 3);
  for (const MeshVertex& corner : frame.triangles) {
    for (float coordinate : {corner.x, corner.y, corner.z}) {
      // A unit cube centred on the origin has every coordinate at ±0.5, within one grid step.
      EXPECT_NEAR(std::fabs(coordinate), 0.5f, kOneStep);
    }
  }
  const Vector3 centre{frame.centre[0], frame.centre[1], frame.centre[2]};
  EXPECT_LT(std::sqrt(Dot(centre, centre)), 0.25f);
  // The radius must reach the corners, half the diagonal: √0.75 ≈ 0.866.
  EXPECT_GE(frame.radius, std::sqrt(0.75f) - 1e-4f);
  for (const MeshVertex& corner : frame.triangles) {
    const Vector3 away = At(corner) - centre;
    EXPECT_LE(std::sqrt(Dot(away, away)), frame.radius + 1e-4f);
  }

  // The second box spans x 2.4 .. 3.6, clear of the cube's x ≤ 0.5.
  EXPECT_EQ(renderer->ObjectHitsBox(3, 0, {0, 0, 0}, {0.6f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 1);
  EXPECT_EQ(renderer->ObjectHitsBox(3, 0, {3, 0, 0}, {0.6f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}), 0);
  // The sphere at y = 0.7 reaches down to 0.45, inside the top face at 0.5; at 0.8 it only reaches
  // 0.55 and misses.
  EXPECT_EQ(renderer->ObjectHitsSphere(3, 0, {0, 0.7f, 0}, 0.25f), 1);
  EXPECT_EQ(renderer->ObjectHitsSphere(3, 0, {0, 0.8f, 0}, 0.25f), 0);
  // From z = 5 the ray meets the face at z = 0.5 after 4.5 units, a distance in world units rather
  // than in multiples of the direction (0, 0, -3); the ray at x = 2 misses and gives 0.
  EXPECT_NEAR(renderer->RayHitObject(3, 0, {0.1f, 0.2f, 5}, {0, 0, -3}), 4.5f, kOneStep);
  EXPECT_EQ(renderer->RayHitObject(3, 0, {2, 0.2f, 5}, {0, 0, -1}), 0.0f);
}

}  // namespace
