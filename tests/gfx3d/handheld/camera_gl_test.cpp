// The camera on the handheld's GL context.
#include <gtest/gtest.h>

#include "gfx3d/transform_commands.h"
#include "gfx3d/view_commands.h"
#include "renderer_fixture.h"

namespace {

using CameraTest = RendererTest;

TEST_F(CameraTest, LookingAtTheOriginFromZ10IsATranslation) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  ExpectMatrixNear(GLMatrix(GL_MODELVIEW_MATRIX), Translation(0, 0, -10), 1e-6);
  ExpectMatrixNear(renderer_->viewMatrix, Translation(0, 0, -10), 1e-6);
  EXPECT_EQ(renderer_->cameraEye.z, 10.0f);
  EXPECT_EQ(renderer_->cameraTarget.z, 0.0f);
}

TEST_F(CameraTest, TheStartOf3DResetsTheUpVector) {
  CmdSetCameraUp(1, 0, 0);
  CmdStart3D(1, 1000, 60);
  EXPECT_EQ(renderer_->cameraUp.y, 1.0f);
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  ExpectMatrixNear(renderer_->viewMatrix, Translation(0, 0, -10), 1e-6);
}

TEST_F(CameraTest, TheUpVectorTurnsTheView) {
  CmdStart3D(1, 1000, 60);
  CmdSetCameraUp(1, 0, 0);  // +x is up: the view turns x into y
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  const Matrix4& view = renderer_->viewMatrix;
  EXPECT_NEAR(view[1], 1, 1e-6);  // x maps to y
  EXPECT_NEAR(view[4], -1, 1e-6);  // y maps to -x
}

TEST_F(CameraTest, SettingTheCameraResetsTheTransformStack) {
  CmdStart3D(1, 1000, 60);
  CmdTransformPush();
  CmdTransformPush();
  CmdTransformTranslate(4, 5, 6);
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  EXPECT_EQ(renderer_->currentLevel, 0);
  ExpectMatrixNear(renderer_->levels[0].composed, IdentityMatrix(), 0);
}

TEST_F(CameraTest, AnEyeOnTheTargetGivesNoNumbersThatAreNotNumbers) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(1, 1, 1, 1, 1, 1);
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(std::isnan(renderer_->viewMatrix[i])) << i;
}

TEST_F(CameraTest, TheFrustumFollowsTheProjectionAndTheView) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(0, 0, 0, 0, 0, -1);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -0.5f}, 1), 1);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, 2}, 1), 0);  // the near plane: distance -3
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -500}, 1), 1);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -1002}, 1), 0);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 300, -500}, 1), 0);  // above the 60-degree view (half height 289)
  EXPECT_EQ(renderer_->SphereInFrustum({400, 0, -500}, 1), 0);  // right of it (half width 385)
  EXPECT_EQ(renderer_->SphereInFrustum({350, 0, -500}, 1), 1);  // within the 4:3 wide view
  EXPECT_NEAR(renderer_->frustumPlanes[Rainbows3D::kNear].d, -1, 1e-4);

  CmdSetCamera(0, 0, 0, 0, 0, 1);  // turned round: the far side is now in view
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -500}, 1), 0);
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, 500}, 1), 1);
}

TEST_F(CameraTest, FrustumPlanesKeepTheLastCamerasProjection) {
  CmdStart3D(1, 1000, 60);
  CmdSetCamera(0, 0, 0, 0, 0, -1);
  CmdStart3D(1, 10, 60);  // a new projection alone does not move the planes
  EXPECT_EQ(renderer_->SphereInFrustum({0, 0, -500}, 1), 1);
}

}  // namespace
