// The text form of .ddd files.
#include <gtest/gtest.h>

#include <string>

#include "gfx3d/ddd_file.h"
#include "gfx3d/ddd_text.h"
#include "object_fixtures.h"

namespace {

// The part read from a text file, built into its triangles; 0 when the read failed.
int ReadText(const std::string& text, MeshObjectX& part) {
  const int read = ReadDDD(part, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                           "text.ddd", kBuildTarget);
  part.Build();
  return read;
}

bool Parses(const std::string& text, DDDTextModel& model) {
  return ParseDDDText(model, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(DddText, AVersionOnePointOneTriangleWithNormalsIsOneRedTriangle) {
  const std::string text =
      "DDDA 1.1\n"
      "0\n"
      "1  255 0 0 3  0 0  1 0  2 0\n"
      "1 3  0 0 0 0 0 1   1 0 0 0 0 1   0 1 0 0 0 1\n";
  MeshObjectX part;
  ASSERT_EQ(ReadText(text, part), 1);
  EXPECT_EQ(part.normalsState, 0);
  ASSERT_EQ(part.frames.Count(), 1);
  const GrowArray<MeshVertex>& triangles = part.frames[0].triangles;
  ASSERT_EQ(triangles.Count(), 3);
  EXPECT_EQ(part.palette[0], kBreakFan);
  EXPECT_EQ(part.palette[1], 0x000000FDu);  // red through the colour-word rule
  EXPECT_EQ(part.frames[0].packed[1].normalIndex, 5);  // (0, 0, 1)
  EXPECT_NEAR(triangles[1].x, 1.0f, 1.0f / 255);  // within one step of the packing grid
  EXPECT_NEAR(triangles[2].y, 1.0f, 1.0f / 255);
}

TEST(DddText, PolygonsBecomeFansAroundTheirFirstCorner) {
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA 1.0 0 "
                     "2  0 0 255 4 0 0 1 0 2 0 3 0   9 9 9 2 0 0 1 0 "
                     "1 4  0 0 0  2 0 0  2 2 0  0 2 0",
                     model));
  MeshObjectX part;
  ASSERT_TRUE(BuildFromText(model, part));
  ASSERT_EQ(part.frames.Count(), 1);
  const GrowArray<MeshVertex>& stream = part.frames[0].buildVertices;
  ASSERT_EQ(stream.Count(), 5 + 3);  // a fan break and four corners; a break and two corners
  EXPECT_EQ(stream[0].colour, kBreakFan);
  EXPECT_EQ(stream[5].colour, kBreakFan);
  EXPECT_EQ(stream[1].b, 1.0f);  // blue: the third colour number is blue
  part.PackVertices();
  part.Build();
  const GrowArray<MeshVertex>& t = part.frames[0].triangles;
  ASSERT_EQ(t.Count(), 6);  // the two-corner polygon gives none
  const float corners[6][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 0}, {2, 2}, {0, 2}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(t[i].x, corners[i][0], 0.01f) << i;
    EXPECT_NEAR(t[i].y, corners[i][1], 0.01f) << i;
  }
}

TEST(DddText, NormalsAreReadFromVersionOnePointOneOn) {
  DDDTextModel old;
  ASSERT_TRUE(Parses("DDDA 1.0 0 0 1 2  1 2 3  4 5 6", old));
  ASSERT_EQ(old.frames.Count(), 1);
  ASSERT_EQ(old.frames[0].Count(), 2);
  EXPECT_EQ(old.frames[0][1].x, 4.0f);
  EXPECT_EQ(old.frames[0][1].nx, 0.0f);
  DDDTextModel current;
  ASSERT_TRUE(Parses("DDDA 1.1 0 0 1 1  1 2 3  4 5 6", current));
  EXPECT_EQ(current.frames[0][0].nx, 4.0f);
  DDDTextModel newer;
  EXPECT_FALSE(Parses("DDDA 1.2 0 0 0", newer));
  EXPECT_FALSE(Parses("DDDa 1.0", newer));
  EXPECT_FALSE(Parses("", newer));
}

TEST(DddText, CommentsEndTokensAndRunToTheLineFeed) {
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA# the first token\n1.1#version\n"
                     "2 # two pairs\n 1.5# a number right before a comment\n0.5\t0.75\r\n1 # done",
                     model));
  ASSERT_EQ(model.texCoords.Count(), 2);
  EXPECT_EQ(model.texCoords[0].u, 1.5f);
  EXPECT_EQ(model.texCoords[0].v, 0.5f);
  EXPECT_EQ(model.texCoords[1].u, 0.75f);
  EXPECT_EQ(model.texCoords[1].v, 1.0f);
}

TEST(DddText, ACommentWithoutALineFeedWithinItsReachEndsThereAndTheLineGoesOn) {
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA 1.0 #" + std::string(512, 'x') + " 1 0.5 0.25", model));
  ASSERT_EQ(model.texCoords.Count(), 1);
  EXPECT_EQ(model.texCoords[0].u, 0.5f);
  DDDTextModel shorter;
  ASSERT_TRUE(Parses("DDDA 1.0 #" + std::string(511, 'x') + "\n1 0.5 0.25", shorter));
  EXPECT_EQ(shorter.texCoords.Count(), 1);
}

TEST(DddText, ATokenIsCutAfter1023Characters) {
  // A version of 1500 zeros and a 2: cut, it reads 0 and is accepted; whole it would be 2.
  DDDTextModel model;
  EXPECT_TRUE(Parses("DDDA " + std::string(1500, '0') + "2 1 7 8", model));
  ASSERT_EQ(model.texCoords.Count(), 1);
  EXPECT_EQ(model.texCoords[0].u, 7.0f);  // the cut rest does not come back as a token
}

TEST(DddText, AFileEndingEarlyLoadsWithWhatIsMissingReadAsZero) {
  MeshObjectX onlyVersion;
  EXPECT_EQ(ReadText("DDDA 1.1", onlyVersion), 1);
  EXPECT_EQ(onlyVersion.frames.Count(), 0);

  // The last vertex lacks its z: it is completed with 0.
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA 1.0 0 1 0 0 0 3 0 0 1 0 2 0 1 3 0 0 5 1 0 5 0 1", model));
  ASSERT_EQ(model.frames[0].Count(), 3);
  EXPECT_EQ(model.frames[0][2].y, 1.0f);
  EXPECT_EQ(model.frames[0][2].z, 0.0f);
  MeshObjectX part;
  EXPECT_TRUE(BuildFromText(model, part));
}

// The polygon names all three vertices of a frame that the end of the file cuts after the
// first: the two it lacks are at the origin, and the triangle loads.
TEST(DddText, VerticesAFileCutsOffAreZeroAndItsPolygonsLoad) {
  MeshObjectX part;
  ASSERT_EQ(ReadText("DDDA 1.1 0 1 255 0 0 3 0 0 1 0 2 0 1 3 4 2 6 0 0 1", part), 1);
  ASSERT_EQ(part.frames.Count(), 1);
  const GrowArray<MeshVertex>& triangle = part.frames[0].triangles;
  ASSERT_EQ(triangle.Count(), 3);
  const float corners[3][3] = {{4, 2, 6}, {0, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(triangle[i].x, corners[i][0], 0.05f) << i;
    EXPECT_NEAR(triangle[i].y, corners[i][1], 0.05f) << i;
    EXPECT_NEAR(triangle[i].z, corners[i][2], 0.05f) << i;
  }
  // A count of many more vertices than the file holds makes none of them.
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA 1.0 0 1 0 0 0 3 0 0 1 0 1000000000 0 1 2000000000 1 1 1", model));
  EXPECT_EQ(model.frames[0].Count(), 1);
  MeshObjectX far;
  ASSERT_TRUE(BuildFromText(model, far));
  EXPECT_EQ(far.frames[0].buildVertices[3].x, 0.0f);
}

TEST(DddText, CountsDoNotMakeMoreItemsThanTheFileHolds) {
  DDDTextModel model;
  ASSERT_TRUE(Parses("DDDA 1.0 2000000000 1 2", model));
  EXPECT_EQ(model.texCoords.Count(), 1);
  ASSERT_TRUE(Parses("DDDA 1.0 0 0 1e30 1e30", model));
  ASSERT_EQ(model.frames.Count(), 1);
  EXPECT_EQ(model.frames[0].Count(), 0);
  ASSERT_TRUE(Parses("DDDA 1.0 nan -5 3", model));  // odd counts read as none
  EXPECT_EQ(model.texCoords.Count(), 0);
  EXPECT_EQ(model.polygons.Count(), 0);
}

TEST(DddText, CornersOutsideTheirListsAreAReadError) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"vertex beyond the frame", "DDDA 1.0 0 1 0 0 0 3 0 0 1 0 3 0 1 3 0 0 0 1 0 0 0 1 0"},
      {"negative vertex", "DDDA 1.0 0 1 0 0 0 3 0 0 1 0 -1 0 1 3 0 0 0 1 0 0 0 1 0"},
      {"vertex missing from the second frame",
       "DDDA 1.0 0 1 0 0 0 3 0 0 1 0 2 0 2 3 0 0 0 1 0 0 0 1 0 2 0 0 0 1 0 0"},
      {"vertex beyond the count of a frame the file cuts",
       "DDDA 1.0 0 1 0 0 0 3 0 0 1 0 3 0 1 3 0 0 0"},
      {"texture coordinate beyond the list",
       "DDDA 1.0 1 0 0 1 0 0 0 3 0 0 1 1 2 0 1 3 0 0 0 1 0 0 0 1 0"},
  };
  for (const Case& c : cases) {
    MeshObjectX part;
    EXPECT_EQ(ReadText(c.text, part), 0) << c.what;
    EXPECT_EQ(part.frames.Count(), 0) << c.what;
  }
  // Without texture coordinates the texture indices are not used.
  MeshObjectX untextured;
  EXPECT_EQ(ReadText("DDDA 1.0 0 1 0 0 0 3 0 7 1 7 2 7 1 3 0 0 0 1 0 0 0 1 0", untextured), 1);
}

}  // namespace
