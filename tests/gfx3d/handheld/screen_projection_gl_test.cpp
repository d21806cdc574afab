// World/window projection with the handheld's GL viewport and matrices.
#include <gtest/gtest.h>

#include "gfx3d/screen_projection.h"
#include "gfx3d/view_commands.h"
#include "renderer_fixture.h"

namespace {

using ScreenProjectionGLTest = RendererTest;

// The camera at (3, 2, 10) looks at (1, 1, 1), so that target projects to the middle of the 320 x
// 240 viewport, (160, 120).
TEST_F(ScreenProjectionGLTest, TheCameraTargetIsTheMiddleOfTheScreenAndRoundTrips) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(3, 2, 10, 1, 1, 1);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  ASSERT_EQ(viewport[2], 320);
  ASSERT_EQ(viewport[3], 240);

  float x = 0, y = 0, depth = 0;
  ASSERT_EQ(WorldToScreen(1, 1, 1, &x, &y, &depth), 1);
  EXPECT_NEAR(x, 160, 1e-3);
  EXPECT_NEAR(y, 120, 1e-3);
  EXPECT_GT(depth, 0.0f);
  EXPECT_LT(depth, 1.0f);

  ASSERT_EQ(WorldToScreen(2, -1, 0.5f, &x, &y, &depth), 1);
  float wx = 0, wy = 0, wz = 0;
  // WorldToScreen's y is turned round against the viewport height of 240 before ScreenToWorld
  // takes it back; depth gets a looser tolerance than x and y.
  ASSERT_EQ(ScreenToWorld(x, float(viewport[3]) - y, depth, &wx, &wy, &wz), 1);
  EXPECT_NEAR(wx, 2, 1e-3);
  EXPECT_NEAR(wy, -1, 1e-3);
  EXPECT_NEAR(wz, 0.5f, 1e-2);
}

TEST_F(ScreenProjectionGLTest, APointInTheEyePlaneIsNotProjected) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  float x = -1, y = -2, depth = -3;
  // The point lies in the camera's z = 10 plane, so projection fails with 0 and the outputs keep
  // their old values.
  EXPECT_EQ(WorldToScreen(5, 0, 10, &x, &y, &depth), 0);
  EXPECT_EQ(x, -1.0f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(depth, -3.0f);
}

}  // namespace
