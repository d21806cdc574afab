// The 3D commands that reach the handheld's device: billboards, picking between screen and
// world, texture selection, the shader commands the handheld has no use for, and the drawing
// branches that need OpenGL entry points the handheld lacks.
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "devices/commands/draw_commands.h"
#include "devices/handheld/extension_entry_points.h"
#include "gfx3d/object_commands.h"
#include "gfx3d/picking_commands.h"
#include "gfx3d/screen_projection.h"
#include "gfx3d/shader_commands.h"
#include "object_scene_fixture.h"

namespace {

using SceneCommandsTest = ObjectSceneTest;

TEST_F(SceneCommandsTest, ABillboardIsDrawnFromBothSidesAndLeavesTheChosenCulling) {
  MakeSprite(2, 16, 8, kBlue);
  StartFrame();
  CmdSetCullMode(1);
  CmdDrawBillboard(2 + 65536, 0, 0, 0, 0.25);  // the low 16 bits: sprite 2
  EXPECT_NE(Back(160, 118), 0);
  EXPECT_EQ(renderer_->cullMode, 1);
  GLint front = 0;
  glGetIntegerv(GL_FRONT_FACE, &front);
  EXPECT_EQ(front, GL_CW);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(SceneCommandsTest, TextIn3DUsesTheCurrentFontAndIsCentredOnItsPoint) {
  gCurrentFont = 0;
  CmdPrintText3D("AB", 0, 0, 0, 0.25);
  // Glyphs are size x (picture width / 16) units: without a font picture they have no size.
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
  MakeSprite(65504, 64, 32, kWhite);  // the picture of font 0
  StartFrame();
  CmdPrintText3D("AB", 0, 0, 0, 0.25);  // two glyphs of one unit, from x = -1 to 1
  EXPECT_NE(Back(160 - 30, 100), 0);
  EXPECT_NE(Back(160 + 30, 100), 0);
  EXPECT_EQ(Back(160 - 50, 100), 0);
  EXPECT_EQ(Back(160, 140), 0);  // standing on the point
}

TEST_F(SceneCommandsTest, ScreenPositionsCountFromTheTopAndComeBackToTheirWorldPoint) {
  double sx = -1, sy = -1, depth = -1;
  CmdWorldToScreen(0, 0, 0, &sx, &sy, &depth);
  EXPECT_NEAR(sx, 160, 1e-3);
  EXPECT_NEAR(sy, 120, 1e-3);
  CmdWorldToScreen(1, 1, 0, &sx, &sy, &depth);
  EXPECT_LT(sy, 120);  // up in the world is up on the screen
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, 1);
  // Screen row 0 is window row 239: a point comes back within a pixel's worth.
  double x = 0, y = 0, z = 0;
  CmdScreenToWorld(sx, sy, depth, &x, &y, &z);
  EXPECT_NEAR(x, 1, 1e-3);
  EXPECT_NEAR(y, 1, 0.03);
  EXPECT_NEAR(z, 0, 1e-3);
  float wx = 0, wy = 0, wz = 0;
  ASSERT_EQ(ScreenToWorld(100, 239, 0.5f, &wx, &wy, &wz), 1);
  CmdScreenToWorld(100, 0, 0.5, &x, &y, &z);
  EXPECT_EQ(x, wx);
  EXPECT_EQ(y, wy);
  EXPECT_EQ(z, wz);
}

TEST_F(SceneCommandsTest, TheSecondTextureAndTheViewportReachTheDevice) {
  device_->SetViewport(10, 10, 50, 50);
  CmdViewportFullScreen();
  EXPECT_EQ(device_->viewportWidth, kWidth);
  EXPECT_EQ(device_->viewportHeight, kHeight);
  CmdSetTexture3D(3, 4);
  EXPECT_EQ(gTexture3DFirst, 3);
  EXPECT_EQ(device_->boundSprite, 3);
  EXPECT_EQ(device_->boundSecondSprite, 4);
  CmdStart3D(1, 100, 60);
  EXPECT_EQ(gTexture3DFirst, -1);
}

TEST_F(SceneCommandsTest, TheShaderOperationsAndCommandsDoNothingOnTheHandheld) {
  const std::string shader = PathOf("shader.vert");
  std::ofstream(shader) << "void main() { gl_Position = ftransform(); }\n";
  EXPECT_EQ(renderer_->LoadShader(0, shader.c_str(), shader.c_str(), nullptr), 0);
  renderer_->UseShader(0);
  renderer_->SetShaderUniformByName("time", 1);
  renderer_->DeleteShader(0);
  EXPECT_EQ(CmdLoadShader(0, shader.c_str(), shader.c_str()), 0);
  CmdUseShader(0);
  CmdSetShaderUniform("time", 2);
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The bump-mapping, cel-shading and buffer-object paths of the collection drawing, followed
// with the host GL's own entry points standing in.
class ExtensionPathsTest : public ObjectSceneTest {
 protected:
  void SetUp() override {
    ObjectSceneTest::SetUp();
    SquareFile("part.ddd", {0});
    std::ofstream(PathOf("c.ddw")) << ";DDW\n[objects]\ncount=1\n1=part.ddd\n";
    ASSERT_EQ(renderer_->LoadObject(PathOf("c.ddw").c_str(), 1), 1);
  }
  void TearDown() override {
    gMultitextureEntryPoints = MultitextureEntryPoints();
    gBufferObjectEntryPoints = BufferObjectEntryPoints();
    ObjectSceneTest::TearDown();
  }
  template <typename Function>
  static Function Lookup(const char* name) {
    return reinterpret_cast<Function>(OSMesaGetProcAddress(name));
  }
  static void UseMultitexture() {
    gMultitextureEntryPoints.activeTexture = Lookup<PFNGLACTIVETEXTUREARBPROC>("glActiveTextureARB");
    gMultitextureEntryPoints.clientActiveTexture =
        Lookup<PFNGLCLIENTACTIVETEXTUREARBPROC>("glClientActiveTextureARB");
    ASSERT_TRUE(gMultitextureEntryPoints.Present());
  }
};

TEST_F(ExtensionPathsTest, WithBufferObjectsFrameZeroIsDrawnFromAStaticBuffer) {
  gBufferObjectEntryPoints.genBuffers = Lookup<PFNGLGENBUFFERSARBPROC>("glGenBuffersARB");
  gBufferObjectEntryPoints.bindBuffer = Lookup<PFNGLBINDBUFFERARBPROC>("glBindBufferARB");
  gBufferObjectEntryPoints.bufferData = Lookup<PFNGLBUFFERDATAARBPROC>("glBufferDataARB");
  gBufferObjectEntryPoints.deleteBuffers = Lookup<PFNGLDELETEBUFFERSARBPROC>("glDeleteBuffersARB");
  ASSERT_TRUE(gBufferObjectEntryPoints.Present());
  CmdDrawObject(1, 0);
  const MeshObjectX& part = renderer_->slots[1].parts[0];
  EXPECT_NE(part.staticBuffer, 0u);
  EXPECT_EQ(part.streamBuffer, 0u);
  EXPECT_NE(Back(160, 120), 0);
  CmdSetTextureOffset(0.5, 0);  // the offset needs the working vertices: the stream buffer
  CmdDrawObject(1, 0);
  EXPECT_NE(part.streamBuffer, 0u);
  GLint bound = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ExtensionPathsTest, WithMultitextureTheShadowLightSetsUpBumpMappingAndCelShading) {
  UseMultitexture();
  MakeSprite(2, 8, 8, kWhite);
  for (int light : {-1, -2}) {
    StartFrame();
    CmdSetTexture3D(2, 2);
    CmdSetLight(light, 0xFFFFFF, 0, 0, 10, 0, 0, 0, 1);
    CmdDrawObject(1, 0);
    EXPECT_NE(Back(160, 120), 0) << light;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << light;
    const MeshVertex& vertex = renderer_->slots[1].parts[0].drawVertices[0];
    if (light == -1) {
      // The light lies along the square's normal: across its tangent and binormal, along
      // the normal.
      EXPECT_NEAR(vertex.lightVector[0], 0.5f, 0.05f);
      EXPECT_NEAR(vertex.lightVector[1], 0.5f, 0.05f);
      EXPECT_GT(std::fabs(vertex.lightVector[2] - 0.5f), 0.45f);
    } else {
      EXPECT_GE(vertex.binormal[0], 0.05f);
      EXPECT_LE(vertex.binormal[0], 0.95f);
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE) << light;
  }
}

}  // namespace
