// The handheld only records the shadow pass: light -3 and the pass's own operation set the
// flag, with no OpenGL and no device needed.
#include <gtest/gtest.h>

#include <memory>

#include "gfx3d/rainbows3d.h"

namespace {

TEST(ShadowPassRecord, TheShadowLightOfLightMinus3DrivesTheShadowPass) {
  const auto renderer = std::make_unique<Rainbows3D>(nullptr);
  renderer->SetShadowLight(-3, 0x0000FF, {1, 2, 3}, 1);
  const ShadowLight& light = renderer->shadowLight;
  EXPECT_EQ(light.on, 1);
  EXPECT_EQ(light.kind, ShadowLightKind::ShadowVolumes);
  EXPECT_EQ(light.position.x, 1.0f);
  EXPECT_EQ(light.position.y, 2.0f);
  EXPECT_EQ(light.position.z, 3.0f);
  EXPECT_EQ(light.r, 1.0f);
  EXPECT_EQ(light.g, 0.0f);
  EXPECT_EQ(light.b, 0.0f);
  EXPECT_EQ(renderer->shadowPassFlag, 1);
  renderer->SetShadowLight(-3, 0x0000FF, {1, 2, 3}, 0);
  EXPECT_EQ(light.on, 0);
  EXPECT_EQ(renderer->shadowPassFlag, 0);
}

TEST(ShadowPassRecord, ShadowPassStateIsStored) {
  const auto renderer = std::make_unique<Rainbows3D>(nullptr);
  renderer->SetShadowPassState(1);
  EXPECT_EQ(renderer->shadowPassFlag, 1);
  renderer->SetShadowPassState(0);
  EXPECT_EQ(renderer->shadowPassFlag, 0);
}

}  // namespace
