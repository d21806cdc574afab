// Lights, fog and culling on the handheld's GL context.
#include <gtest/gtest.h>

#include "devices/handheld/colour565.h"
#include "gfx3d/render_option_commands.h"
#include "gfx3d/view_commands.h"
#include "renderer_fixture.h"
#include "runtime/project_settings.h"

namespace {

// Checks how the light, fog, cull and 3D line commands leave the handheld's GL state by reading
// that state back with glGet calls after each command. Before each test the fixture switches off
// all eight GL lights and starts a 3D scene with near 1, far 500 and a 60-degree view, so
// lightMask and GL_LIGHTING start from a known state. TearDown clears the debug project setting
// that one test turns on, so that it does not carry into later tests. ExpectLight compares a
// four-component light parameter within 1e-5, and LightValue returns a single-value parameter.
class LightsTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // The light enums are consecutive, so GL_LIGHT0 + i covers lights 0 to 7; with all of them
    // off, GL_LIGHTING reflects only the lights a test sets.
    for (int i = 0; i < 8; ++i) glDisable(GLenum(GL_LIGHT0 + i));
    CmdStart3D(1, 500, 60);
  }
  void TearDown() override {
    gProjectSettings.debug = 0;
    RendererTest::TearDown();
  }

  static void ExpectLight(GLenum light, GLenum parameter, float x, float y, float z, float w) {
    GLfloat v[4];
    glGetLightfv(light, parameter, v);
    EXPECT_NEAR(v[0], x, 1e-5);
    EXPECT_NEAR(v[1], y, 1e-5);
    EXPECT_NEAR(v[2], z, 1e-5);
    EXPECT_NEAR(v[3], w, 1e-5);
  }
  static float LightValue(GLenum light, GLenum parameter) {
    GLfloat v = 0;
    glGetLightfv(light, parameter, &v);
    return v;
  }
};

TEST_F(LightsTest, APointLightAndSwitchingItOff) {
  CmdSetLight(0, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 100);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  // lightMask keeps one bit per light that is on, so light 0 alone gives 1.
  EXPECT_EQ(renderer_->lightMask, 1);
  ExpectLight(GL_LIGHT0, GL_POSITION, 0, 10, 0, 1);
  ExpectLight(GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1);
  ExpectLight(GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1);
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_SPOT_CUTOFF), 180.0f);

  // A last argument of 0 switches the light off, and once no bit is left in the mask, lighting
  // goes off too.
  CmdSetLight(0, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_EQ(renderer_->lightMask, 0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(LightsTest, LightingStaysOnWhileAnotherLightIsOn) {
  CmdSetLight(0, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 100);
  CmdSetLight(9, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 100);  // wraps to light 1
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  // Bits 0 and 1 are set: 1 + 2 = 3.
  EXPECT_EQ(renderer_->lightMask, 3);
  CmdSetLight(0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Only bit 1 is left, so lighting must stay enabled.
  EXPECT_EQ(renderer_->lightMask, 2);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(LightsTest, ASpotLightHasAUnitDirection) {
  // The colour is 0xBBGGRR, so 0x0000FF is red. The direction (0, -2, 0) is normalised to (0, -1,
  // 0).
  CmdSetLight(2, 0x0000FF, 1, 2, 3, 0, -2, 0, 30);
  ExpectLight(GL_LIGHT2, GL_POSITION, 1, 2, 3, 1);
  GLfloat direction[3];
  glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
  EXPECT_NEAR(direction[0], 0, 1e-6);
  EXPECT_NEAR(direction[1], -1, 1e-6);
  EXPECT_NEAR(direction[2], 0, 1e-6);
  EXPECT_EQ(LightValue(GL_LIGHT2, GL_SPOT_CUTOFF), 30.0f);
  ExpectLight(GL_LIGHT2, GL_DIFFUSE, 1, 0, 0, 1);
  ExpectLight(GL_LIGHT2, GL_SPECULAR, 1, 0, 0, 1);
}

TEST_F(LightsTest, ADirectionalLightShinesAlongItsDirection) {
  // With cutoff 180 and a direction, the light is directional: w is 0, and the position holds the
  // reversed, normalised direction (0, 1, 0). The position arguments are ignored.
  CmdSetLight(3, 0xFFFFFF, 5, 5, 5, 0, -2, 0, 180);
  ExpectLight(GL_LIGHT3, GL_POSITION, 0, 1, 0, 0);  // towards the light, unit length
  ExpectLight(GL_LIGHT3, GL_SPECULAR, 0, 0, 0, 1);
  EXPECT_EQ(LightValue(GL_LIGHT3, GL_SPOT_CUTOFF), 180.0f);
}

TEST_F(LightsTest, AllCoordinatesZeroGiveADirectionalLightFromPlusZ) {
  GLint depthBefore = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  // With no position and no direction, the light falls back to +z and cutoff 180, whatever cutoff
  // was asked for. The equal stack depths show the command pops every matrix it pushes.
  CmdSetLight(4, 0x00FF00, 0, 0, 0, 0, 0, 0, 45);
  ExpectLight(GL_LIGHT4, GL_POSITION, 0, 0, 1, 0);
  ExpectLight(GL_LIGHT4, GL_DIFFUSE, 0, 1, 0, 1);
  ExpectLight(GL_LIGHT4, GL_SPECULAR, 0, 0, 0, 1);
  EXPECT_EQ(LightValue(GL_LIGHT4, GL_SPOT_CUTOFF), 180.0f);
  GLint depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
}

TEST_F(LightsTest, ALightSetAfterTheCameraIsInWorldCoordinates) {
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  CmdSetLight(0, 0xFFFFFF, 0, 10, 0, 0, 0, 0, 100);
  // The camera at z = 10 adds a translation of -10, so world (0, 10, 0) reads back as (0, 10,
  // -10).
  ExpectLight(GL_LIGHT0, GL_POSITION, 0, 10, -10, 1);  // OpenGL keeps it in eye coordinates
}

TEST_F(LightsTest, TheCameraLightShinesFromTheEyeTowardsTheOrigin) {
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  // The eye is at (0, 0, 10) and looks at the origin, so in eye space the light lies along +z with
  // w = 0.
  CmdSetCameraLight(1, 0xFFFFFF);
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  ExpectLight(GL_LIGHT1, GL_POSITION, 0, 0, 1, 0);
}

TEST_F(LightsTest, TheShadowLightChangesNoOpenGLLight) {
  // A negative index selects the shadow light instead of a GL light; -3 selects shadow volumes and
  // starts the shadow pass.
  CmdSetLight(-3, 0x0000FF, 1, 2, 3, 0, 0, 0, 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  EXPECT_EQ(renderer_->lightMask, 0);
  EXPECT_EQ(renderer_->shadowLight.kind, ShadowLightKind::ShadowVolumes);
  EXPECT_EQ(renderer_->shadowPassFlag, 1);
}

// The handheld's OpenGL has no fog: the requests reach it and change nothing there. Its fog
// state stays OpenGL's initial one: off, exponential, start 0, end 1, density 1, colour 0.
TEST_F(LightsTest, FogRequestsLeaveTheHandheldsOpenGLWithoutFog) {
  // after labels each step in failure messages, so a failing request can be told apart.
  const auto expectInitialFog = [](const char* after) {
    EXPECT_FALSE(glIsEnabled(GL_FOG)) << after;
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_EXP) << after;
    GLfloat value = -1;
    glGetFloatv(GL_FOG_START, &value);
    EXPECT_EQ(value, 0.0f) << after;
    glGetFloatv(GL_FOG_END, &value);
    EXPECT_EQ(value, 1.0f) << after;
    glGetFloatv(GL_FOG_DENSITY, &value);
    EXPECT_EQ(value, 1.0f) << after;
    GLfloat colour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_FOG_COLOR, colour);
    for (GLfloat component : colour) EXPECT_EQ(component, 0.0f) << after;
  };
  expectInitialFog("start");
  CmdSetFog(0x808080, 0, 0, 0);
  expectInitialFog("linear fog over the projection");
  CmdSetFog(0x0000FF, 0, 5, 200);
  expectInitialFog("linear fog from 5 to 200");
  CmdSetFog(0xFF00FF, 1, 0.25, 0);
  expectInitialFog("exponential fog");
  CmdSetFog(-1, 0, 0, 0);
  expectInitialFog("fog off");
  // Switched on directly, too, fog stays off.
  glEnable(GL_FOG);
  expectInitialFog("glEnable");
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(LightsTest, TheCullCommandTakesTheSignAndRemembersIt) {
  const struct {
    double argument;
    int mode;
  } cases[] = {{5, 1}, {-0.5, -1}, {0, 0}, {0.25, 1}};
  for (const auto& c : cases) {
    CmdSetCullMode(c.argument);
    EXPECT_EQ(gCullModeSetting, c.mode) << c.argument;
    EXPECT_EQ(renderer_->cullMode, c.mode) << c.argument;
    EXPECT_EQ(bool(glIsEnabled(GL_CULL_FACE)), c.mode != 0) << c.argument;
  }
}

TEST_F(LightsTest, ALine3DIsDrawnFlatInItsColourAndRestoresTheState) {
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  // Seen from z = 10, the line at y = 0 crosses the screen's middle row near x = 160. Rows 118 to
  // 122 allow for the width of 3 and for rounding.
  renderer_->DrawLine3D({-5, 0, 0}, {5, 0, 0}, 0x6CAAE1, 3);
  const uint16_t expected = rgb565::FromColour(0x6CAAE1);
  int found = 0;
  for (int y = 118; y <= 122; ++y) found += Back(160, y) == expected;
  EXPECT_GE(found, 1);
  EXPECT_EQ(Back(160, 60), 0);  // nothing above the line
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);  // back to the global alpha
}

TEST_F(LightsTest, TheDebugSettingMarksALight) {
  CmdSetCamera(0, 0, 10, 0, 0, 0);
  // Even with the camera set, nothing is drawn while the debug setting is 0.
  CmdSetLight(0, 0xFFFFFF, 0, 0, 0, 1, 0, 0, 30);  // no marker without the debug setting
  EXPECT_EQ(CountBackDifferentFrom(0), 0);
  gProjectSettings.debug = 1;
  CmdSetLight(0, 0xFFFFFF, 0, 0, 0, 1, 0, 0, 30);
  EXPECT_NE(Back(160, 120), 0);  // the dot at the light
  EXPECT_NE(Back(190, 120), 0);  // the line along its direction
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // the light stays on after the markers
}

}  // namespace
