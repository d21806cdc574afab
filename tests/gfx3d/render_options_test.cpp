/*
 * These tests cover the render-option commands and the helpers behind them. The fixture makes a
 * renderer and points gRainbows3D at it, so each Cmd call sets a field the test then reads back.
 * Shadow light numbers choose a kind, the normals mode is a signed remainder, and fog and light
 * colours are worked out by FogFor and LightColourOf without a renderer. The texture variant flag
 * follows the build's number-to-integer rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "gfx3d/rainbows3d.h"
#include "gfx3d/render_option_commands.h"
#include "runtime/build_target.h"

namespace {

class RenderOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = std::make_unique<Rainbows3D>(nullptr);
    gRainbows3D = renderer_.get();
  }
  void TearDown() override { gRainbows3D = nullptr; }
  std::unique_ptr<Rainbows3D> renderer_;
};

// Light -3 (shadow volumes) also drives the build's shadow pass; its tests are each build's own
// (tests/gfx3d/handheld/, tests/gfx3d/desktop/).
TEST_F(RenderOptionsTest, ShadowLightKinds) {
  // -1 selects bump mapping. -2, -4 and -100 all select cel shading, so every tested number other
  // than -1 and -3 does.
  const struct {
    int n;
    ShadowLightKind kind;
  } cases[] = {{-1, ShadowLightKind::BumpMapping},
               {-2, ShadowLightKind::CelShading},
               {-4, ShadowLightKind::CelShading},
               {-100, ShadowLightKind::CelShading}};
  for (const auto& c : cases) {
    renderer_->SetShadowLight(c.n, 0xFFFFFF, {0, 0, 0}, 45);
    EXPECT_EQ(renderer_->shadowLight.kind, c.kind) << c.n;
  }
  // The flag is preset to 0 so the check shows light -1 leaves the shadow pass alone.
  renderer_->shadowPassFlag = 0;
  renderer_->SetShadowLight(-1, 0xFFFFFF, {0, 0, 0}, 45);
  EXPECT_EQ(renderer_->shadowPassFlag, 0);  // only light -3 touches the shadow pass
}

TEST_F(RenderOptionsTest, NormalsModeIsTheRemainderKeepingTheSign) {
  // The argument is truncated and then reduced modulo 3 with the C++ sign rule: 5 → 2, -4 → -1,
  // 2.9 → 2 % 3 = 2, -2 → -2.
  const struct {
    double argument;
    int mode;
  } cases[] = {{5, 2}, {-4, -1}, {3, 0}, {1, 1}, {2.9, 2}, {-2, -2}};
  for (const auto& c : cases) {
    CmdSetNormalsMode(c.argument);
    EXPECT_EQ(renderer_->normalsMode, c.mode) << c.argument;
  }
}

TEST_F(RenderOptionsTest, SphereMappingAndTextureOffset) {
  // Any nonzero argument sets the flag to 1.
  CmdSetSphereMapping(0.5);
  EXPECT_EQ(renderer_->sphereMapFlag, 1);
  CmdSetSphereMapping(0);
  EXPECT_EQ(renderer_->sphereMapFlag, 0);
  CmdSetTextureOffset(0.25, -0.5);
  EXPECT_EQ(renderer_->texOffsetU, 0.25f);
  EXPECT_EQ(renderer_->texOffsetV, -0.5f);
}

TEST(Fog, LinearFogSpansTheProjectionWhenBothDistancesAreZero) {
  // With the two distance arguments both 0, start and end come from the last two arguments, 1 and
  // 500. Each channel is divided by 255: 128/255 ≈ 0.502. The fourth component is 0.
  const FogSettings fog = FogFor(0x808080, 0, 0, 0, 1, 500);
  EXPECT_TRUE(fog.on);
  EXPECT_FALSE(fog.exponential);
  EXPECT_EQ(fog.start, 1.0f);
  EXPECT_EQ(fog.end, 500.0f);
  EXPECT_NEAR(fog.colour[0], 0.502, 1e-3);
  EXPECT_NEAR(fog.colour[1], 0.502, 1e-3);
  EXPECT_NEAR(fog.colour[2], 0.502, 1e-3);
  EXPECT_EQ(fog.colour[3], 0.0f);
}

TEST(Fog, OnlyBothDistancesZeroSelectTheProjection) {
  // A distance of 200 alone is used as given, so start stays 0. The low byte of 0x0000FF lands in
  // colour[0].
  const FogSettings fog = FogFor(0x0000FF, 0, 0, 200, 1, 500);
  EXPECT_EQ(fog.start, 0.0f);
  EXPECT_EQ(fog.end, 200.0f);
  EXPECT_EQ(fog.colour[0], 1.0f);
  EXPECT_EQ(fog.colour[2], 0.0f);
}

TEST(Fog, ExponentialFogAndFogOff) {
  const FogSettings exponential = FogFor(0, 1, 0.25f, 7, 1, 500);
  EXPECT_TRUE(exponential.on);
  EXPECT_TRUE(exponential.exponential);
  EXPECT_EQ(exponential.density, 0.25f);
  // Colour 0xFFFFFFFF turns fog off, while colour 0 is ordinary black fog.
  EXPECT_FALSE(FogFor(0xFFFFFFFF, 0, 0, 0, 1, 500).on);
  EXPECT_TRUE(FogFor(0, 0, 0, 0, 1, 500).on);  // black fog
}

TEST(LightColour, ChannelsDivideBy255) {
  // The low byte is red, the middle byte green and the high byte blue: 0x80FF00 gives r = 0, g = 1
  // and b = 128/255.
  const LightColour c = LightColourOf(0x80FF00);
  EXPECT_EQ(c.r, 0.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_FLOAT_EQ(c.b, 128 / 255.0f);
}

// The variant flag is a number like the argument of every 3D command, made an integer by the
// build's rule (runtime/number_convert.h): truncated toward zero; beyond the integer range the
// handheld saturates (NaN gives 0) and the desktop gives the lowest integer.
TEST(TextureVariantFlag, TakesANumberConvertedByTheBuildsRule) {
  // This fails the build if the command's parameter is anything but a double.
  static_assert(std::is_same_v<decltype(&CmdSetTextureVariantFlag), void (*)(double)>,
                "a 3D command takes numbers");
  const bool desktop = kBuildTarget == BuildTarget::Desktop;
  const struct {
    double argument;
    int32_t flag;
  } cases[] = {{1, 1},
               {0.75, 0},
               {1.9, 1},
               {-0.5, 0},
               {-1.9, -1},
               {2147483647.5, INT32_MAX},
               {-2147483648.75, INT32_MIN},
               {4e9, desktop ? INT32_MIN : INT32_MAX},
               {-4e9, INT32_MIN},
               {std::numeric_limits<double>::quiet_NaN(), desktop ? INT32_MIN : 0}};
  for (const auto& c : cases) {
    // The flag is preset to 12345 so each case has to overwrite it.
    gTextureVariantFlag = 12345;
    CmdSetTextureVariantFlag(c.argument);
    EXPECT_EQ(gTextureVariantFlag, c.flag) << c.argument;
  }
  // The global is reset so later tests start from 0.
  gTextureVariantFlag = 0;
}

}  // namespace
