// Objects drawn on the desktop: every object from vertex arrays and buffers, frame blending,
// the static buffer for frame 0 as built, and the GL state a draw leaves.
#include <fstream>
#include <string>

#include "gfx3d/object_commands.h"
#include "gfx3d/scene_placement.h"
#include "gfx3d/transform_commands.h"
#include "scene_fixture.h"

namespace {

constexpr double kPixelsPerUnit = 120 / (5 * 0.57735026918962576);  // at the origin's depth

class ObjectDrawingTest : public DesktopSceneTest {
 protected:
  static LitArea DrawnArea() {
    const FramePixels frame = WholeFrame();
    return MeasureLitArea([&](int x, int y) { return frame.Colour(x, kHeight - 1 - y) != 0; });
  }
  // Whether unit 1 textures, and the texture it holds; unit 0 stays the active one.
  struct UnitState {
    bool textured;
    GLint texture;
  };
  static UnitState UnitOne() {
    UnitState state{};
    gGLEntryPoints.activeTexture(GL_TEXTURE1_ARB);
    state.textured = glIsEnabled(GL_TEXTURE_2D) != 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
    gGLEntryPoints.activeTexture(GL_TEXTURE0_ARB);
    return state;
  }
  // Yellow sprite 1, purple sprite 2, and in slot 4 a collection of one square whose part has
  // the same two pictures as its first and second texture.
  void LoadYellowAndPurple() {
    ASSERT_EQ(device_->LoadSprite(1, WritePicture("yellow.bmp", 8, 8, [](int, int) { return 0x00FFFF; }).c_str(), kKey), 1);
    ASSERT_EQ(device_->LoadSprite(2, WritePicture("purple.bmp", 8, 8, [](int, int) { return 0xFF00FF; }).c_str(), kKey), 1);
  }
  void LoadPairCollection(int slot) {
    std::ofstream(scratch_.File("square.ddd"), std::ios::binary) << SquareFramesText({0});
    const std::string collection = scratch_.Write(
        "pair.ddw",
        ";DDW\r\n[textures]\r\ncount=2\r\n1=yellow.bmp\r\n2=purple.bmp\r\n"
        "[objects]\r\ncount=1\r\n1=square.ddd\r\n1ta=1\r\n1tb=2\r\n");
    ASSERT_EQ(renderer_->LoadObject(collection.c_str(), slot), 1);
    ASSERT_EQ(renderer_->slots[slot].textureNames.Count(), 2);
  }
  static GLint BufferSize(uint32_t name) {
    GLint size = 0;
    gGLEntryPoints.bindBuffer(GL_ARRAY_BUFFER_ARB, name);
    gGLEntryPoints.getBufferParameteriv(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
    gGLEntryPoints.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
    return size;
  }
};

TEST_F(ObjectDrawingTest, ALitTexturedObjectFromAFileLandsWhereTheCameraSeesIt) {
  ASSERT_EQ(device_->LoadSprite(1, WritePicture("green.bmp", 8, 8, [](int, int) { return 0x00FF00; }).c_str(), kKey), 1);
  LoadSquares(4, {0});
  StartFrame();
  CmdSetLight(0, 0x808080, 0, 0, 0, 0, 0, -1, 180);  // half-bright, straight onto the square
  CmdSetTexture3D(1, -1);
  CmdDrawObject(4, 0);
  // Half the light plus OpenGL's ambient 0.2 on the green texture.
  const Rgb8 centre = PixelAt(160, 120);
  EXPECT_NEAR(centre.green, 0xB3, 0x10);
  EXPECT_LE(centre.red, 0x20);
  EXPECT_LE(centre.blue, 0x20);
  const LitArea area = DrawnArea();
  EXPECT_NEAR(area.centreX, 160, 0.5);
  EXPECT_NEAR(area.centreY, 120, 0.5);
  EXPECT_NEAR(area.right + 1 - area.left, 2 * kPixelsPerUnit, 1.5);

  // A light grazing the square leaves only the ambient part.
  StartFrame();
  CmdSetLight(0, 0x808080, 0, 0, 0, 1, 0, 0, 180);
  CmdSetTexture3D(1, -1);
  CmdDrawObject(4, 0);
  EXPECT_NEAR(PixelAt(160, 120).green, 0x33, 0x10);
}

TEST_F(ObjectDrawingTest, AnObjectBuiltByCommandsIsDrawnFromBuffersInItsPaletteColours) {
  CmdObjectStart(2);
  for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
    CmdObjectAddVertex(x, y, 0, 0, 0, 0x0000FF);
  }
  CmdObjectEnd();
  const MeshObjectX& part = renderer_->slots[2].parts[0];
  EXPECT_EQ(part.displayLists.Count(), 0);
  // The palette word is the colour word as it is; its bytes / 255 are the colour.
  ASSERT_GT(part.frames[0].triangles.Count(), 0);
  EXPECT_EQ(part.frames[0].triangles[0].colour, part.palette[part.frames[0].triangles[0].paletteIndex]);
  CmdDrawObject(2, 0);
  const Rgb8 red = PixelAt(160, 120);
  EXPECT_GE(red.red, 0xF0);
  EXPECT_LE(red.green, 0x08);
  EXPECT_NE(part.staticBuffer, 0u);
}

// Frame f of the file is a square at x = xs[f]; a blended square lies between.
TEST_F(ObjectDrawingTest, FramesAreBlendedWithAndWithoutTheAnimationFlag) {
  LoadSquares(6, {-2, 2});
  struct Case {
    double a, b, t, flag;
    double x;  // where the square's centre is drawn
  };
  for (const Case& c : {Case{0, 1, 0.5, 0, 0}, Case{0, 1, 0.0, 0, -2}, Case{0, 1, 0.75, 0, 1},
                        Case{0, 1, 0.25, 1, -1}, Case{0, 1, 1.25, 1, -1}, Case{1, 0, 0.25, 1, 1},
                        Case{0, 5, 0, 0, -2}, Case{0, 5, 1, 0, 2}}) {
    StartFrame();
    CmdDrawObjectAnimated(6, c.a, c.b, c.t, c.flag);
    const LitArea area = DrawnArea();
    EXPECT_NEAR(area.centreX, 160 + c.x * kPixelsPerUnit, 0.75)
        << c.a << " " << c.b << " " << c.t << " " << c.flag;
  }
}

// Frame 0 as built goes once into the static buffer and is drawn from there; any other draw is
// rebuilt from the frames and streamed.
TEST_F(ObjectDrawingTest, FrameZeroIsDrawnFromTheStaticBufferAndEverythingElseIsStreamed) {
  ASSERT_NE(gGLEntryPoints.genBuffers, nullptr);
  MeshObjectX& part = LoadSquares(3, {0, 1});
  CmdDrawObject(3, 0);
  const uint32_t staticName = part.staticBuffer;
  ASSERT_NE(staticName, 0u);
  EXPECT_EQ(part.streamBuffer, 0u);
  EXPECT_EQ(BufferSize(staticName), GLint(part.frames[0].triangles.Count() * 88));

  // Moving frame 0's vertices now does not move what the static buffer holds.
  for (MeshVertex& vertex : part.frames[0].triangles) vertex.x += 2;
  StartFrame();
  CmdDrawObject(3, 0);
  EXPECT_NEAR(DrawnArea().centreX, 160, 0.75);
  EXPECT_EQ(part.staticBuffer, staticName);
  EXPECT_EQ(part.streamBuffer, 0u);

  // A texture offset makes the draw rebuild the working vertices from the frame: streamed.
  StartFrame();
  CmdSetTextureOffset(0.5, 0);
  CmdDrawObject(3, 0);
  EXPECT_NEAR(DrawnArea().centreX, 160 + 2 * kPixelsPerUnit, 0.75);
  EXPECT_NE(part.streamBuffer, 0u);
  EXPECT_EQ(part.staticBuffer, staticName);
  const uint32_t streamName = part.streamBuffer;

  // The stream buffer is filled again on every draw.
  for (MeshVertex& vertex : part.frames[1].triangles) vertex.x -= 3;
  StartFrame();
  CmdDrawObjectAnimated(3, 0, 1, 1, 0);  // frame 1, now at x = -2
  EXPECT_NEAR(DrawnArea().centreX, 160 - 2 * kPixelsPerUnit, 0.75);
  EXPECT_EQ(part.streamBuffer, streamName);
}

TEST_F(ObjectDrawingTest, WithoutBufferEntryPointsTheArraysComeFromMemory) {
  const GLEntryPoints loaded = gGLEntryPoints;
  gGLEntryPoints.genBuffers = nullptr;
  gGLEntryPoints.bindBuffer = nullptr;
  gGLEntryPoints.bufferData = nullptr;
  MeshObjectX& part = LoadSquares(3, {-2, 2});
  CmdDrawObject(3, 0);
  const LitArea still = DrawnArea();
  StartFrame();
  CmdDrawObjectAnimated(3, 0, 1, 0.5, 0);
  const LitArea blended = DrawnArea();
  gGLEntryPoints = loaded;
  EXPECT_NEAR(still.centreX, 160 - 2 * kPixelsPerUnit, 0.75);
  EXPECT_NEAR(blended.centreX, 160, 0.75);
  EXPECT_EQ(part.staticBuffer, 0u);
  EXPECT_EQ(part.streamBuffer, 0u);
}

TEST_F(ObjectDrawingTest, TwoTexturesAreDrawnOnTwoUnitsAndTheStateIsLeftAsItWas) {
  ASSERT_NE(gGLEntryPoints.activeTexture, nullptr);
  ASSERT_EQ(device_->LoadSprite(1, WritePicture("yellow.bmp", 8, 8, [](int, int) { return 0x00FFFF; }).c_str(), kKey), 1);
  ASSERT_EQ(device_->LoadSprite(2, WritePicture("purple.bmp", 8, 8, [](int, int) { return 0xFF00FF; }).c_str(), kKey), 1);
  LoadSquares(4, {0});
  CmdSetCullMode(-1);
  CmdSetTextureOffset(0.25, 0);
  CmdSetSphereMapping(1);
  CmdSetTexture3D(1, 2);
  CmdDrawObject(4, 0);
  // Yellow x purple: red alone.
  const Rgb8 centre = PixelAt(160, 120);
  EXPECT_GE(centre.red, 0xF0);
  EXPECT_LE(centre.green, 0x08);
  EXPECT_LE(centre.blue, 0x08);

  GLint value = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &value);
  EXPECT_EQ(value, GL_TEXTURE0_ARB);
  glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE_ARB, &value);
  EXPECT_EQ(value, GL_TEXTURE0_ARB);
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY}) {
    EXPECT_FALSE(glIsEnabled(array)) << array;
  }
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  gGLEntryPoints.clientActiveTexture(GL_TEXTURE1_ARB);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  gGLEntryPoints.clientActiveTexture(GL_TEXTURE0_ARB);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &value);
  EXPECT_EQ(value, 0);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
  EXPECT_EQ(value, 1);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CCW);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], device_->globalAlpha);
  EXPECT_EQ(colour[3], device_->globalAlpha);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A collection part with a second texture puts it on unit 1 for its draw only: a yellow line
// drawn after it is yellow, not tinted by that texture, and unit 1 is as the draw found it
// (off after CmdStart3D; on with the program's own first sprite after a pair of its own).
TEST_F(ObjectDrawingTest, ACollectionPartsSecondTextureLeavesUnitOneAsItWas) {
  ASSERT_NE(gGLEntryPoints.activeTexture, nullptr);
  LoadYellowAndPurple();
  LoadPairCollection(4);
  StartFrame();
  CmdDrawObject(4, 0);
  const Rgb8 square = PixelAt(160, 120);  // yellow x purple: red alone
  EXPECT_GE(square.red, 0xF0);
  EXPECT_LE(square.green, 0x08);
  const UnitState after = UnitOne();
  EXPECT_FALSE(after.textured);
  // A line above the square, 1.6 units up: about 67 pixels above the centre.
  CmdDrawLine3D(-3, 1.6, 0, 3, 1.6, 0, 5, 0x00FFFF);
  const Rgb8 line = PixelAt(160, 53);
  EXPECT_GE(line.red, 0xF0);
  EXPECT_GE(line.green, 0xF0) << "a yellow line tinted to " << line.red << "," << line.green
                              << "," << line.blue;
  EXPECT_LE(line.blue, 0x08);

  // The program's own pair: unit 1 holds the first sprite's texture, before and after.
  StartFrame();
  CmdSetTexture3D(1, 2);
  const UnitState before = UnitOne();
  ASSERT_TRUE(before.textured);
  CmdDrawObject(4, 0);
  const UnitState kept = UnitOne();
  EXPECT_TRUE(kept.textured);
  EXPECT_EQ(kept.texture, before.texture);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Without the multitexture entry points (a GL that does not name GL_ARB_multitexture) there is
// one texture unit: BindSpriteTexture and DrawMeshObject draw the first sprite of a pair alone,
// in a file's object, a collection part and under the bump and cel lights, whose effects then
// change nothing; unit 1 is never touched.
TEST_F(ObjectDrawingTest, WithoutMultitextureThePairsFirstSpriteIsDrawnAlone) {
  ASSERT_NE(gGLEntryPoints.activeTexture, nullptr);
  const GLEntryPoints loaded = gGLEntryPoints;
  struct Restore {
    const GLEntryPoints& saved;
    ~Restore() { gGLEntryPoints = saved; }
  } restore{loaded};
  LoadYellowAndPurple();
  LoadSquares(3, {0});
  LoadPairCollection(4);
  gGLEntryPoints.activeTexture = nullptr;
  gGLEntryPoints.clientActiveTexture = nullptr;
  gGLEntryPoints.multiTexCoord2f = nullptr;

  struct Case {
    const char* what;
    int slot;
    int light;  // the effect light, 0 none
  };
  for (const Case& c : {Case{"file", 3, 0}, Case{"collection", 4, 0}, Case{"bump", 3, -1},
                        Case{"cel", 3, -2}, Case{"cel collection", 4, -2}}) {
    StartFrame();
    if (c.light != 0) CmdSetLight(c.light, 0xFFFFFF, 0, 0, 2, 0, 0, 0, 1);
    CmdSetTexture3D(1, 2);
    CmdDrawObject(c.slot, 0);
    const Rgb8 centre = PixelAt(160, 120);  // the first sprite alone: yellow
    EXPECT_GE(centre.red, 0xF0) << c.what;
    EXPECT_GE(centre.green, 0xF0) << c.what;
    EXPECT_LE(centre.blue, 0x08) << c.what;
    const LitArea area = DrawnArea();
    EXPECT_NEAR(area.centreX, 160, 0.75) << c.what;
    EXPECT_NEAR(area.right + 1 - area.left, 2 * kPixelsPerUnit, 1.5) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << c.what;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
  }
  // The cel light made no ramp coordinates: the working vertices' second normal is as built.
  const MeshObjectX& part = renderer_->slots[3].parts[0];
  ASSERT_EQ(part.drawVertices.Count(), part.frames[0].triangles.Count());
  for (int i = 0; i < part.drawVertices.Count(); ++i) {
    EXPECT_EQ(part.drawVertices[i].binormal[0], part.frames[0].triangles[i].binormal[0]) << i;
    EXPECT_EQ(part.drawVertices[i].binormal[1], part.frames[0].triangles[i].binormal[1]) << i;
  }
  // The GL's unit 1 was never switched on.
  loaded.activeTexture(GL_TEXTURE1_ARB);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  loaded.activeTexture(GL_TEXTURE0_ARB);

  // A pair bound without multitexture textures the one unit with the first sprite.
  CmdSetTexture3D(1, 2);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(uint32_t(bound), device_->firstTextureNames[1]);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  CmdSetTexture3D(-1, -1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
