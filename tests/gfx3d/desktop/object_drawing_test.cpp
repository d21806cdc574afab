// Objects drawn on the desktop: every object from vertex arrays and buffers, frame blending,
// the static buffer for frame 0 as built, and the GL state a draw leaves.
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

}  // namespace
