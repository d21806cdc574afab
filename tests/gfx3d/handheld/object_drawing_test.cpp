// Objects drawn on the handheld's screen: display lists, lighting and textures, frame
// selection, collections, culling, and the debug drawings.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/pack_archive.h"
#include "files/pack_temp_file.h"
#include "files/pack_test_archive.h"
#include "gfx3d/mesh_build.h"
#include "gfx3d/object_commands.h"
#include "gfx3d/picking_commands.h"
#include "gfx3d/object_fixtures.h"
#include "object_scene_fixture.h"
#include "support/scratch_directory.h"

namespace {

using ObjectDrawingTest = ObjectSceneTest;

TEST_F(ObjectDrawingTest, ALitTexturedObjectFromAFileLandsWhereTheCameraSeesIt) {
  MakeSprite(1, 8, 8, kGreen);
  StartFrame();
  CmdSetLight(0, 0x808080, 0, 0, 0, 0, 0, -1, 180);  // half-bright, straight onto the square
  ASSERT_EQ(renderer_->LoadObject(SquareFile("square.ddd", {0}).c_str(), 4), 1);
  CmdSetTexture3D(1, -1);
  CmdDrawObject(4, 0);

  // Half the light plus OpenGL's ambient 0.2 on the green texture.
  const Rgb8 centre = PixelAt(160, 120);
  EXPECT_NEAR(centre.green, 0xB3, 0x10);
  EXPECT_LE(centre.red, 0x20);
  EXPECT_LE(centre.blue, 0x20);
  // The square's edges: about 41.5 pixels each way from the centre.
  EXPECT_NE(Back(122, 83), 0);
  EXPECT_NE(Back(198, 157), 0);
  EXPECT_EQ(Back(114, 120), 0);
  EXPECT_EQ(Back(160, 75), 0);
  EXPECT_EQ(Back(206, 120), 0);
  EXPECT_EQ(Back(160, 165), 0);

  // A light grazing the square leaves only the ambient part.
  StartFrame();
  CmdSetLight(0, 0x808080, 0, 0, 0, 1, 0, 0, 180);
  CmdSetTexture3D(1, -1);
  CmdDrawObject(4, 0);
  EXPECT_NEAR(PixelAt(160, 120).green, 0x33, 0x10);
}

TEST_F(ObjectDrawingTest, AnUntexturedObjectDrawsInItsVertexColoursOrTheCurrentColour) {
  // Red from its palette: the colour array is on.
  CmdObjectStart(2);
  CmdObjectAddVertex(-1, -1, 0, 0, 0, 0x0000FF);
  CmdObjectAddVertex(1, -1, 0, 0, 0, 0x0000FF);
  CmdObjectAddVertex(-1, 1, 0, 0, 0, 0x0000FF);
  CmdObjectAddVertex(1, 1, 0, 0, 0, 0x0000FF);
  CmdObjectEnd();
  CmdDrawObject(2, 0);
  const Rgb8 red = PixelAt(160, 120);
  EXPECT_GE(red.red, 0xF0);
  EXPECT_LE(red.green, 0x08);
  // A palette of white only: no colour array, so the current colour, the global alpha's grey.
  ASSERT_EQ(renderer_->LoadObject(SquareFile("white.ddd", {0}).c_str(), 3), 1);
  MeshObjectX& white = renderer_->slots[3].parts[0];
  white.palette[1] = 0x00FFFFFF;
  white.Build();
  EXPECT_EQ(white.hasColours, 0);
  device_->globalAlpha = 0.5f;
  StartFrame();
  CmdDrawObject(3, 0);
  const Rgb8 grey = PixelAt(160, 120);
  EXPECT_NEAR(grey.red, 0x80, 0x10);
  EXPECT_NEAR(grey.blue, 0x80, 0x10);
}

// The handheld ignores fog: a white square 5 units off is drawn white under linear fog that
// would mix it half and half with red, and under exponential fog of density 0.25 (the desktop's
// own test shows what the same requests draw there).
TEST_F(ObjectDrawingTest, FogRequestsDrawNoFog) {
  CmdObjectStart(2);
  for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
    CmdObjectAddVertex(x, y, 0, 0, 0, 0xFFFFFF);
  }
  CmdObjectEnd();
  struct Case {
    const char* what;
    double colour, exponential, a, b;
  };
  for (const Case& c : {Case{"none", -1, 0, 0, 0}, Case{"linear", 0x0000FF, 0, 0, 10},
                        Case{"exponential", 0xFF0000, 1, 0.25, 0}}) {
    StartFrame();
    CmdSetFog(c.colour, c.exponential, c.a, c.b);
    CmdDrawObject(2, 0);
    const Rgb8 centre = PixelAt(160, 120);
    EXPECT_GE(centre.red, 0xF0) << c.what;
    EXPECT_GE(centre.green, 0xF0) << c.what;
    EXPECT_GE(centre.blue, 0xF0) << c.what;
  }
}

TEST_F(ObjectDrawingTest, EachFrameIsOneDisplayListAndRebuildingReleasesTheOldOnes) {
  ASSERT_EQ(renderer_->LoadObject(SquareFile("frames.ddd", {-2, 0, 2}).c_str(), 5), 1);
  MeshObjectX& part = renderer_->slots[5].parts[0];
  ASSERT_EQ(part.displayLists.Count(), 3);
  const uint32_t first = part.displayLists[0];
  EXPECT_TRUE(glIsList(first));
  part.Build();
  ASSERT_EQ(part.displayLists.Count(), 3);
  EXPECT_FALSE(glIsList(first));
  EXPECT_TRUE(glIsList(part.displayLists[0]));
  // The client arrays are as they were: compiling switched them on and back off.
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
  renderer_->slots[5].Clear();
  EXPECT_FALSE(glIsList(first + 3));
}

TEST_F(ObjectDrawingTest, DisplayListObjectsShowTheFrameBetweenAAndB) {
  // Frame f is a square centred at x = 3 (f - 3) / 2: frame 3 at the centre, 2 and 4 beside it.
  ASSERT_EQ(renderer_->LoadObject(SquareFile("six.ddd", {-4.5f, -3, -1.5f, 0, 1.5f, 3}).c_str(), 6), 1);
  CmdDrawObjectAnimated(6, 5, 1, 0.5, 0);  // 5 + trunc(-4 x 0.5): frame 3
  EXPECT_NE(Back(160, 120), 0);
  EXPECT_EQ(Back(160 + 62, 120), 0);  // frame 4's middle stays dark
  StartFrame();
  CmdDrawObject(6, 40);  // beyond the last frame: frame 5, at x = 3
  EXPECT_EQ(Back(160, 120), 0);
  EXPECT_NE(Back(160 + 124, 120), 0);
}

// A collection of one part whose frames are squares at the given x positions.
class CollectionDrawingTest : public ObjectSceneTest {
 protected:
  void LoadCollection(int slot, const std::vector<float>& xs, const std::string& textures = "") {
    SquareFile("part.ddd", xs);
    std::ofstream(PathOf("c.ddw"), std::ios::binary)
        << ";DDW\n" << textures << "[objects]\ncount=1\n1=part.ddd\n1ta=1\n";
    ASSERT_EQ(renderer_->LoadObject(PathOf("c.ddw").c_str(), slot), 1);
  }
};

TEST_F(CollectionDrawingTest, PartsAreDrawnWithTheCollectionsOwnTextures) {
  ASSERT_TRUE(WriteSolidBmpFile("red.bmp", 0x0000FF));
  LoadCollection(7, {0}, "[textures]\ncount=1\n1=red.bmp\n");
  const ObjectSlot& slot = renderer_->slots[7];
  ASSERT_EQ(slot.textureNames.Count(), 1);
  EXPECT_TRUE(glIsTexture(slot.textureNames[0]));
  CmdDrawObject(7, 0);
  const Rgb8 centre = PixelAt(160, 120);
  EXPECT_GE(centre.red, 0xF0);
  EXPECT_LE(centre.green, 0x08);
  const uint32_t name = slot.textureNames[0];
  renderer_->slots[7].Clear();
  EXPECT_FALSE(glIsTexture(name));  // the slot owns its textures
}

TEST_F(CollectionDrawingTest, TwoTexturesAndAPartUsingThemLoadFromAFolderAndFromAPack) {
  ASSERT_TRUE(WriteSolidBmpFile("red.bmp", 0x0000FF));
  ASSERT_TRUE(WriteSolidPng(PathOf("green.png"), 4, 4, 0x00FF00));
  SquareFile("part.ddd", {0});
  const std::string collection =
      ";DDW\r\n[textures]\r\ncount=2\r\n1=red.bmp\r\n2=green.png\r\n"
      "[objects]\r\ncount=1\r\n1=part.ddd\r\n1ta=2\r\n1tb=1\r\n";
  std::ofstream(PathOf("c.ddw"), std::ios::binary) << collection;

  std::filesystem::create_directories(PathOf("tmp"));
  const std::string temporary = PathOf("tmp") + "/";
  SetPackTempDirectory(temporary.c_str());
  gPackArchive = new PackArchive();
  // The packed collection is unpacked into tmp/, where its files are not: they come from the
  // pack too.
  TestPack pack;
  for (const char* name : {"red.bmp", "green.png", "part.ddd"}) {
    pack.Add(name, ScratchDirectory::Read(PathOf(name)));
  }
  pack.Add("packed.ddw", collection);
  std::ofstream(PathOf("data.pak"), std::ios::binary) << pack.Build();
  SetPackArchivePaths(PathOf("data.pak").c_str(), "");

  for (const std::string& name : {PathOf("c.ddw"), std::string("packed.ddw")}) {
    CmdLoadObject(name.c_str(), 7);
    const ObjectSlot& slot = renderer_->slots[7];
    ASSERT_EQ(slot.textureNames.Count(), 2) << name;
    EXPECT_TRUE(glIsTexture(slot.textureNames[0])) << name;
    EXPECT_TRUE(glIsTexture(slot.textureNames[1])) << name;
    ASSERT_EQ(slot.parts.Count(), 1) << name;
    EXPECT_EQ(slot.parts[0].ta, 1) << name;
    EXPECT_EQ(slot.parts[0].tb, 0) << name;
    StartFrame();
    CmdDrawObject(7, 0);
    const Rgb8 centre = PixelAt(160, 120);  // the part's first texture: green
    EXPECT_GE(centre.green, 0xF0) << name;
    EXPECT_LE(centre.red, 0x08) << name;
  }
  ReleasePackArchive(gPackArchive);
  SetPackTempDirectory("");
}

TEST_F(CollectionDrawingTest, FramesAreBlendedAndAPartOutsideTheViewIsNotDrawn) {
  LoadCollection(8, {-2, 2});
  CmdDrawObjectAnimated(8, 0, 1, 0.5, 0);  // halfway: at the centre
  EXPECT_NE(Back(160, 120), 0);
  EXPECT_EQ(Back(160 + 83, 120), 0);

  StartFrame();
  CmdTransformTranslate(12, 0, 0);  // wholly beyond the right edge
  const int before = renderer_->slots[8].parts[0].drawVertices[0].x;
  CmdDrawObjectAnimated(8, 0, 1, 0.5, 0);
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
  // Culled before anything was touched: the working vertices still hold frame 0 as built.
  EXPECT_EQ(renderer_->slots[8].parts[0].drawVertices[0].x, before);
  CmdTransformTranslate(3, 0, 0);  // partly in view
  CmdDrawObject(8, 0);
  EXPECT_GT(CountBackDifferentFrom(0), 0);
}

TEST_F(CollectionDrawingTest, UnderTheShadowVolumeLightPartsAreNotDrawn) {
  LoadCollection(9, {0});
  CmdSetLight(-3, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 1);
  CmdDrawObject(9, 0);
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
  CmdSetLight(-2, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 1);  // cel shading: drawn plainly here
  CmdDrawObject(9, 0);
  EXPECT_NE(Back(160, 120), 0);
  EXPECT_EQ(renderer_->slots[9].parts[0].normalsState, 1);
}

TEST_F(ObjectDrawingTest, TheDebugSettingDrawsTheTestedShapesAndNothingWithoutIt) {
  renderer_->BuildCube(1, 1);
  FillBack(0);
  EXPECT_EQ(CmdObjectHitsSphere(1, 0, 0, 0, 0, 2), 1);
  EXPECT_EQ(CmdObjectHitsBox(1, 0, 3, 0, 0, 1, 1), 0);
  EXPECT_GT(CmdRayHitsObject(1, 0, 0, 0, 4, 0, 0, -1), 0);
  CmdSetLight(1, 0xFFFFFF, 1, 1, 1, 0, -1, 0, 30);
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
  CmdSetLight(1, 0, 0, 0, 0, 0, 0, 0, 0);  // unlit, so the wire frames show their colours

  gProjectSettings.debug = 1;
  EXPECT_EQ(CmdObjectHitsSphere(1, 0, 0, 0, 0, 2), 1);  // a hit: a red sphere of radius 2
  int redPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool outside = (x - 160) * (x - 160) + (y - 120) * (y - 120) > 100 * 100;
      EXPECT_FALSE(outside && Back(x, y) != 0) << x << " " << y;
      redPixels += Back(x, y) == rgb565::FromColour(0x0000FF);
    }
  }
  EXPECT_GT(redPixels, 100);

  FillBack(0);
  EXPECT_EQ(CmdObjectHitsBox(1, 0, 3, 0, 0, 1, 1), 0);  // a miss: a green box at x = 3
  const uint16_t green = rgb565::FromColour(0x00FF00);
  int greenPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) greenPixels += Back(x, y) == green && x > 160 + 100;
  }
  EXPECT_GT(greenPixels, 0);
  EXPECT_EQ(Back(160, 120), 0);
}

TEST_F(ObjectDrawingTest, TheDebugSphereIsEightyLineLoopsAroundItsCentre) {
  DrawDebugSphere({0, 0, 0}, 2, 0x00FF00, 5);
  const uint16_t green = rgb565::FromColour(0x00FF00);
  int rimRight = 0, rimTop = 0, outside = 0;
  for (int x = 160 + 70; x <= 160 + 95; ++x) rimRight += Back(x, 120) == green;
  for (int y = 120 - 95; y <= 120 - 70; ++y) rimTop += Back(160, y) == green;
  for (int x = 160 + 100; x < 320; ++x) outside += Back(x, 120) != 0;
  EXPECT_GE(rimRight, 1);
  EXPECT_GE(rimTop, 1);
  EXPECT_EQ(outside, 0);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_EQ(colour[0], 1.0f);  // white again afterwards
}

TEST_F(ObjectDrawingTest, TheAxesPointAlongXYAndZFromTheirPlace) {
  CmdSetCamera(0, 0, 50, 0, 0, 0);
  CmdTransformTranslate(50, 0, 0);  // the axes ignore the transform stack
  CmdDrawAxes(0, 0, 0);
  // 20 units at a distance of 50 are about 83 pixels.
  EXPECT_EQ(Back(160 + 40, 120), rgb565::FromColour(0x0000FF));
  EXPECT_EQ(Back(160, 120 - 40), rgb565::FromColour(0x00FF00));
  EXPECT_EQ(Back(160 - 40, 120), 0);
  EXPECT_EQ(Back(160, 120 + 40), 0);
  EXPECT_EQ(Back(160 + 90, 120), 0);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
}

}  // namespace
