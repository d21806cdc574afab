// Fog on the desktop's OpenGL: the mode, distances, density and colour SetFog sends, read back
// from the GL context, and what fog does to a drawn object.
#include "gfx3d/object_commands.h"
#include "scene_fixture.h"

namespace {

class FogTest : public DesktopSceneTest {
 protected:
  static GLint Mode() {
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    return mode;
  }
  static float Value(GLenum parameter) {
    GLfloat value = 0;
    glGetFloatv(parameter, &value);
    return value;
  }
  static void ExpectColour(float r, float g, float b) {
    GLfloat colour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_NEAR(colour[0], r, 1e-3);
    EXPECT_NEAR(colour[1], g, 1e-3);
    EXPECT_NEAR(colour[2], b, 1e-3);
    EXPECT_EQ(colour[3], 0.0f);
  }
  // A white square of edge 2 at the origin, 5 units in front of the camera.
  static void BuildWhiteSquare(int slot) {
    CmdObjectStart(slot);
    for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
      CmdObjectAddVertex(x, y, 0, 0, 0, 0xFFFFFF);
    }
    CmdObjectEnd();
  }
};

TEST_F(FogTest, LinearFogWithBothDistancesZeroSpansTheProjection) {
  CmdStart3D(1, 500, 60);
  CmdSetFog(0x808080, 0, 0, 0);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_EQ(Mode(), GL_LINEAR);
  EXPECT_EQ(Value(GL_FOG_START), 1.0f);
  EXPECT_EQ(Value(GL_FOG_END), 500.0f);
  ExpectColour(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Only both distances 0 select the projection's planes; a colour's red is its low byte.
TEST_F(FogTest, LinearFogTakesItsDistancesAsGiven) {
  CmdStart3D(2, 300, 60);
  CmdSetFog(0x0000FF, 0, 0, 200);
  EXPECT_EQ(Mode(), GL_LINEAR);
  EXPECT_EQ(Value(GL_FOG_START), 0.0f);
  EXPECT_EQ(Value(GL_FOG_END), 200.0f);
  ExpectColour(1, 0, 0);
  CmdSetFog(0x00FF00, 0, 30.5, 12.25);  // a start beyond the end is sent as it is
  EXPECT_EQ(Value(GL_FOG_START), 30.5f);
  EXPECT_EQ(Value(GL_FOG_END), 12.25f);
  ExpectColour(0, 1, 0);
}

// Exponential fog sends its density and leaves the linear distances as they were.
TEST_F(FogTest, ExponentialFogSendsItsDensity) {
  CmdSetFog(0x808080, 0, 10, 20);
  CmdSetFog(0xFF0000, 1, 0.25, 7);
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  EXPECT_EQ(Mode(), GL_EXP);
  EXPECT_EQ(Value(GL_FOG_DENSITY), 0.25f);
  EXPECT_EQ(Value(GL_FOG_START), 10.0f);
  EXPECT_EQ(Value(GL_FOG_END), 20.0f);
  ExpectColour(0, 0, 1);
  CmdSetFog(0, -2, 0.5, 0);  // any non-zero choice is exponential
  EXPECT_EQ(Mode(), GL_EXP);
  EXPECT_EQ(Value(GL_FOG_DENSITY), 0.5f);
  ExpectColour(0, 0, 0);
}

// The colour 0xFFFFFFFF (also -1 by the rule of 3D colours) switches fog off and sends nothing
// else; the next start of 3D switches it off too.
TEST_F(FogTest, TheColourFFFFFFFFSwitchesFogOff) {
  CmdSetFog(0x0000FF, 0, 3, 9);
  ASSERT_TRUE(glIsEnabled(GL_FOG));
  CmdSetFog(double(0xFFFFFFFFu), 1, 0.75, 0);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_EQ(Mode(), GL_LINEAR);
  EXPECT_EQ(Value(GL_FOG_START), 3.0f);
  ExpectColour(1, 0, 0);
  CmdSetFog(0x0000FF, 0, 3, 9);
  CmdSetFog(-1, 0, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  CmdSetFog(0x0000FF, 0, 3, 9);
  CmdStart3D(1, 100, 60);
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}

// The square lies 5 units from the eye: linear fog from 0 to 10 mixes it half and half with the
// fog colour, exponential fog of density 0.25 keeps exp(-1.25) of it.
TEST_F(FogTest, FogMixesADrawnObjectWithItsColourByDistance) {
  BuildWhiteSquare(2);
  CmdDrawObject(2, 0);
  const Rgb8 clear = PixelAt(160, 120);
  EXPECT_GE(clear.red, 0xF8);
  EXPECT_GE(clear.green, 0xF8);
  EXPECT_GE(clear.blue, 0xF8);

  StartFrame();
  CmdSetFog(0x0000FF, 0, 0, 10);
  CmdDrawObject(2, 0);
  const Rgb8 linear = PixelAt(160, 120);
  EXPECT_GE(linear.red, 0xF8);
  EXPECT_NEAR(linear.green, 0x80, 0x08);
  EXPECT_NEAR(linear.blue, 0x80, 0x08);

  StartFrame();
  CmdSetFog(0xFF0000, 1, 0.25, 0);
  CmdDrawObject(2, 0);
  const Rgb8 exponential = PixelAt(160, 120);
  const int kept = int(255 * 0.2865 + 0.5);  // exp(-0.25 x 5)
  EXPECT_NEAR(exponential.red, kept, 0x08);
  EXPECT_NEAR(exponential.green, kept, 0x08);
  EXPECT_GE(exponential.blue, 0xF8);

  // Off again: the square is white.
  StartFrame();
  CmdSetFog(0x0000FF, 0, 0, 10);
  CmdSetFog(-1, 0, 0, 0);
  CmdDrawObject(2, 0);
  EXPECT_GE(PixelAt(160, 120).green, 0xF8);
}

}  // namespace
