// The switch to 3D on the handheld's GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "gfx3d/transform_commands.h"
#include "gfx3d/view_commands.h"
#include "renderer_fixture.h"

namespace {

// Turns degrees into radians for the expected projection values.
constexpr double kDegree = 3.14159265358979 / 180;

class Start3DTest : public RendererTest {
 protected:
  // GL's viewport counts y from the bottom-left corner of the window.
  static void ExpectViewport(int x, int y, int width, int height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], x);
    EXPECT_EQ(viewport[1], y);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
  }
};

TEST_F(Start3DTest, PerspectiveInTheFullScreen) {
  CmdStart3D(1, 1000, 60);
  ExpectViewport(0, 0, 320, 240);
  // Half of the 60-degree view: tan 30° is about 0.577, so element 5 is about 1.732, and element 0
  // also divides by the 320 / 240 = 4/3 aspect, giving about 1.299.
  const double ymax = std::tan(30 * kDegree);
  const Matrix4 projection = GLMatrix(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(projection[5], 1 / ymax, 1e-4);
  EXPECT_NEAR(projection[0], 1 / (ymax * 4 / 3), 1e-4);
  EXPECT_FLOAT_EQ(projection[11], -1);  // perspective
  // -(far + near) / (far - near) with near 1 and far 1000.
  EXPECT_NEAR(projection[10], -1001.0 / 999, 1e-5);
  // For a 60-degree view the stored tangent is tan 65°, not tan 30°.
  EXPECT_NEAR(renderer_->fovTangent, std::tan(65 * kDegree), 1e-5);
  EXPECT_EQ(renderer_->nearPlane, 1.0f);
  EXPECT_EQ(renderer_->farPlane, 1000.0f);
  ExpectMatrixNear(GLMatrix(GL_MODELVIEW_MATRIX), IdentityMatrix(), 0);
  ExpectMatrixNear(renderer_->viewMatrix, IdentityMatrix(), 0);
}

// A polygon drawn while 3D is on is a shape of the scene; after the frame step's viewport
// reset it is one of pixels again.
TEST_F(Start3DTest, PolygonsUseTheScenesProjectionUntilTheViewportIsReset) {
  // The back buffer holds 16-bit 565 pixels, so the expected red is converted the same way.
  const uint16_t red = rgb565::FromColour(kRed);
  const auto drawSquare = [this] {
    device_->BeginPolygon(-1);
    for (auto [x, y] : {std::pair{-5, -5}, {5, -5}, {5, 5}, {-5, 5}})
      device_->AddPolygonVertex(x, y, 0, 0, kRed);
    device_->DrawPolygon();
  };
  FillPattern();
  // With a 90-degree view, tan 45° = 1, so 10 units from the eye the half-height of 10 units spans
  // 120 pixels, 12 pixels a unit; the ±5 square covers x 100..220 and y 60..180, so (102, 62) and
  // (217, 177) are red, while (96, 120) and (160, 183) keep the pattern.
  CmdStart3D(1, 100, 90);
  glTranslatef(0, 0, -10);
  // Ten units from the eye the screen's half-height of 120 pixels spans 10 units.
  drawSquare();
  const uint16_t* back = BackBuffer();
  for (auto [x, y] : {std::pair{160, 120}, {102, 62}, {217, 177}}) {
    EXPECT_EQ(back[y * kWidth + x], red) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{2, 2}, {96, 120}, {160, 183}}) {
    EXPECT_EQ(back[y * kWidth + x], Pattern(x, y)) << x << "," << y;
  }

  FillPattern();
  // A zero viewport takes the device back to pixel coordinates: the ±5 square now covers (2, 2)
  // but not the middle of the screen.
  device_->SetViewport(0, 0, 0, 0);
  drawSquare();
  back = BackBuffer();
  EXPECT_EQ(back[2 * kWidth + 2], red);
  EXPECT_EQ(back[120 * kWidth + 160], Pattern(160, 120));
}

TEST_F(Start3DTest, LeavesCullingOffAndNoTextureBound) {
  CmdTransformRotate(0, 0, 0, 0);
  renderer_->SetCullMode(1);
  gCullModeSetting = 1;
  gTexture3DFirst = 3;
  gTexture3DSecond = 4;
  renderer_->lightMask = 5;
  renderer_->shadowLight.on = 1;
  renderer_->shadowPassFlag = 1;
  renderer_->sphereMapFlag = 1;
  renderer_->texOffsetU = 0.5f;
  // Binds sprite 7 so the check that Start3D unbinds it has something to clear.
  device_->BindSpriteTexture(7, -1, 0, nullptr);

  // One Start3D call resets every value set above.
  CmdStart3D(1, 1000, 60);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(renderer_->cullMode, 0);
  EXPECT_EQ(gCullModeSetting, 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(device_->boundSprite, -1);
  EXPECT_EQ(gTexture3DFirst, -1);
  EXPECT_EQ(gTexture3DSecond, -1);
  EXPECT_EQ(renderer_->lightMask, 0);
  EXPECT_EQ(renderer_->shadowLight.on, 0);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  EXPECT_EQ(renderer_->sphereMapFlag, 0);
  EXPECT_EQ(renderer_->texOffsetU, 0.0f);
}

TEST_F(Start3DTest, SetsTheDepthAndShadingState) {
  // Each state starts out the opposite of what Start3D must leave, so each check shows that
  // Start3D set it.
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  CmdStart3D(1, 100, 45);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
  GLint value = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LESS);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CCW);
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_SMOOTH);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);  // the device's global alpha
  EXPECT_EQ(colour[3], 1.0f);
}

TEST_F(Start3DTest, TheColourFollowsTheDevicesGlobalAlpha) {
  // With a global alpha of 0.5 both green and alpha of the current colour become 0.5.
  device_->globalAlpha = 0.5f;
  CmdStart3D(1, 100, 45);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[1], 0.5f);
  EXPECT_FLOAT_EQ(colour[3], 0.5f);
}

TEST_F(Start3DTest, ANegativeFieldOfViewGivesAnOrthographicBox) {
  // A negative field of view gives an orthographic box with top = 100 · tan 30° ≈ 57.7, so element
  // 5 is about 0.0173, and the stored tangent becomes tan 89°.
  CmdStart3D(1, 1000, -60);
  const double top = 100 * std::tan(30 * kDegree);
  const Matrix4 projection = GLMatrix(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(projection[5], 1 / top, 1e-5);
  EXPECT_NEAR(projection[0], 1 / (top * 4 / 3), 1e-5);
  EXPECT_FLOAT_EQ(projection[15], 1);  // orthographic
  EXPECT_FLOAT_EQ(projection[11], 0);
  EXPECT_NEAR(renderer_->fovTangent, std::tan(89 * kDegree), 1e-3);
}

TEST_F(Start3DTest, TheViewportIsThe2DViewportFromTheBottomLeft) {
  // The 2D viewport's top at y = 20 with height 50 becomes GL's bottom row 240 - 20 - 50 = 170.
  device_->SetViewport(10, 20, 100, 50);
  CmdStart3D(1, 1000, 60);
  ExpectViewport(10, 170, 100, 50);
  const Matrix4 projection = GLMatrix(GL_PROJECTION_MATRIX);
  // Elements 5 and 0 differ only by the aspect, 100 / 50 = 2.
  EXPECT_NEAR(projection[5] / projection[0], 2.0, 1e-5);  // aspect 100 / 50
}

TEST_F(Start3DTest, TheTransformStackStartsAgainAtLevelZero) {
  CmdStart3D(1, 1000, 60);
  CmdTransformTranslate(1, 2, 3);
  // Five pushes and a scale leave the stack well away from its start state, which the second
  // Start3D must undo.
  for (int i = 0; i < 5; ++i) CmdTransformPush();
  CmdTransformScale(3, 3, 3);
  CmdStart3D(1, 1000, 60);
  EXPECT_EQ(renderer_->currentLevel, 0);
  ExpectMatrixNear(renderer_->levels[0].composed, IdentityMatrix(), 0);
  EXPECT_EQ(renderer_->levels[0].composedValid, 1);
  EXPECT_EQ(renderer_->levels[0].scaling.x, 1.0f);
  EXPECT_EQ(renderer_->levels[0].translation.x, 0.0f);
}

TEST_F(Start3DTest, ClearDepthEmptiesTheDepthBuffer) {
  CmdStart3D(1, 100, 60);
  // The depth buffer is first filled with 0.25, so reading 1.0 shows that ClearDepth really
  // cleared it.
  glClearDepth(0.25);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  renderer_->ClearDepth();
  GLfloat depth = 0;
  glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 1.0f);
}

TEST_F(Start3DTest, CullModes) {
  CmdStart3D(1, 100, 60);
  GLint face = 0;
  // 1 enables culling with clockwise front faces, -1 with counter-clockwise ones; any other
  // nonzero value is only stored, and 0 turns culling off.
  renderer_->SetCullMode(1);
  glGetIntegerv(GL_FRONT_FACE, &face);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(face, GL_CW);
  renderer_->SetCullMode(-1);
  glGetIntegerv(GL_FRONT_FACE, &face);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(face, GL_CCW);
  renderer_->SetCullMode(5);  // stored, GL unchanged
  EXPECT_EQ(renderer_->cullMode, 5);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  renderer_->SetCullMode(0);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(Start3DTest, ApplyingTheLevelMultipliesItOntoTheView) {
  CmdStart3D(1, 100, 60);
  // The camera at z = 10 looking at the origin moves the view by (0, 0, -10), so the level's (1,
  // 2, 3) ends up at (1, 2, -7).
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  CmdTransformTranslate(1, 2, 3);
  // The push and pop keep the applied level out of GL's modelview for later steps.
  glPushMatrix();
  renderer_->ApplyLevelTransform();
  ExpectMatrixNear(GLMatrix(GL_MODELVIEW_MATRIX), Translation(1, 2, -7), 1e-5);
  glPopMatrix();
}

TEST_F(Start3DTest, ClearingAndDestroyingReleaseTheSlotsTextures) {
  GLuint names[2] = {0, 0};
  glGenTextures(2, names);
  for (GLuint name : names) {
    glBindTexture(GL_TEXTURE_2D, name);
    ASSERT_TRUE(glIsTexture(name));
  }
  // Slot 4095's Clear deletes only its own texture names; slot 0's name lives on until the
  // renderer itself is destroyed.
  renderer_->slots[4095].textureNames.Append(names[0]);
  renderer_->slots[4095].present = 1;
  renderer_->slots[0].textureNames.Append(names[1]);
  renderer_->slots[4095].Clear();
  EXPECT_FALSE(glIsTexture(names[0]));
  EXPECT_EQ(renderer_->slots[4095].present, 0);
  EXPECT_TRUE(glIsTexture(names[1]));
  // The global is cleared before the renderer goes, in the same order as TearDown.
  gRainbows3D = nullptr;
  renderer_.reset();
  EXPECT_FALSE(glIsTexture(names[1]));
}

}  // namespace
