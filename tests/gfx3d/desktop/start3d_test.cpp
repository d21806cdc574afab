// The switch to 3D and back on the desktop's GL context.
#include <cmath>

#include "gfx3d/gl_api.h"

#include "gfx3d/transform_commands.h"
#include "scene_fixture.h"

namespace {

constexpr double kDegree = 3.14159265358979 / 180;

using Start3DTest = DesktopSceneTest;

TEST_F(Start3DTest, PerspectiveInTheViewportWithOneSidedLightingAndNothingCulled) {
  device_->SetViewport(10, 20, 100, 50);
  glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
  renderer_->SetCullMode(1);
  CmdStart3D(1, 1000, 60);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 10);
  EXPECT_EQ(viewport[1], 240 - 20 - 50);
  EXPECT_EQ(viewport[2], 100);
  EXPECT_EQ(viewport[3], 50);
  const Matrix4 projection = CurrentGLMatrix(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(projection[5], 1 / std::tan(30 * kDegree), 1e-4);
  EXPECT_NEAR(projection[5] / projection[0], 2.0, 1e-5);  // aspect 100 / 50
  EXPECT_NEAR(renderer_->fovTangent, std::tan(65 * kDegree), 1e-5);
  GLfloat twoSided = 1;
  glGetFloatv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
  EXPECT_EQ(twoSided, 0.0f);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(device_->boundSprite, -1);
}

TEST_F(Start3DTest, StartingAndTheFullScreenViewportEndTheShadowPass) {
  renderer_->SetShadowPassState(1);
  CmdStart3D(1, 100, 60);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  renderer_->SetShadowPassState(1);
  CmdViewportFullScreen();
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
  // The 2D state is back: one unit a pixel, no depth test.
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], kWidth);
  EXPECT_EQ(viewport[3], kHeight);
}

// The frame present clears the depth buffer, so starting 3D keeps what the frame has drawn
// into it: two scenes of one frame hide each other.
TEST_F(Start3DTest, TheDepthBufferIsClearedByThePresentNotByStarting3D) {
  glClearDepth(0.25);
  glClear(GL_DEPTH_BUFFER_BIT);
  glClearDepth(1.0);
  CmdStart3D(1, 100, 60);
  GLfloat depth = 0;
  glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 0.25f);
  device_->PresentFrame();
  glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_FLOAT_EQ(depth, 1.0f);
}

}  // namespace
