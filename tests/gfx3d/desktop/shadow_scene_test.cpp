// A scene through the shared 3D commands: a cube casts its shadow onto a plane behind it, seen
// by the camera the scene fixture sets (5 units in front of the origin, looking at it).
#include <cmath>

#include "gfx3d/object_commands.h"
#include "gfx3d/picking_commands.h"
#include "gfx3d/shadow_fixtures.h"
#include "scene_fixture.h"

namespace {

constexpr int kPlane = 1;
constexpr int kCube = 2;
constexpr double kIndependentTriangles = -1;
constexpr int32_t kPlaneColour = 0xC0C0C0;
constexpr double kPlaneDepth = -1;
// Up, right and in front of the camera: the cube's shadow falls down and left of it.
constexpr double kLightX = 4, kLightY = 4, kLightZ = 8;

class ShadowSceneTest : public DesktopSceneTest {
 protected:
  void SetUp() override {
    DesktopSceneTest::SetUp();
    CmdObjectStart(kPlane);
    for (auto [x, y] : {std::pair{-10, -10}, {10, -10}, {-10, 10}, {10, 10}}) {
      CmdObjectAddVertex(x, y, kPlaneDepth, 0, 0, kPlaneColour);
    }
    CmdObjectEnd();
    // A closed cube of edge 1 around the origin, in independent triangles. (The engine's own
    // cube strip is not closed: it doubles a triangle and has some turned inward.)
    CmdObjectStart(kCube);
    CmdObjectAddVertex(0, 0, 0, 0, 0, kIndependentTriangles);
    for (const Vector3& corner : CubeCorners()) {
      CmdObjectAddVertex(corner.x * 0.5, corner.y * 0.5, corner.z * 0.5, 0, 0, 0xFFFFFF);
    }
    CmdObjectEnd();
  }

  // The plane as drawn at the world point (x, y) on it.
  Rgb8 PlaneAt(double x, double y) const {
    double screenX = 0, screenY = 0, depth = 0;
    CmdWorldToScreen(x, y, kPlaneDepth, &screenX, &screenY, &depth);
    return PixelAt(int(std::floor(screenX)), int(std::floor(screenY)));
  }

  static void ExpectNear(Rgb8 actual, int level, const char* where) {
    EXPECT_NEAR(actual.red, level, 2) << where;
    EXPECT_NEAR(actual.green, level, 2) << where;
    EXPECT_NEAR(actual.blue, level, 2) << where;
  }
};

TEST_F(ShadowSceneTest, ACubeShadowsThePlaneWhereTheLightCannotReachAndLeavesTheRestLit) {
  CmdDrawObject(kPlane, 0);
  CmdDrawObject(kCube, 0);
  CmdSetLight(-3, 0xFFFFFF, kLightX, kLightY, kLightZ, 0, 0, 0, 1);
  CmdDrawObject(kCube, 0);  // only its shadow volume
  CmdSetLight(-3, 0xFFFFFF, kLightX, kLightY, kLightZ, 0, 0, 0, 0);

  const int lit = PlaneAt(2, 2).red;
  EXPECT_NEAR(lit, 0xC0, 2);
  // Lit around the cube, away from the light's side and toward it.
  ExpectNear(PlaneAt(-1.1, 2), lit, "left, above the shadow");
  ExpectNear(PlaneAt(2, -1.1), lit, "right, beside the shadow");
  ExpectNear(PlaneAt(-2, -2), lit, "beyond the shadow's far corner");
  // The shadow: the cube's face toward the light, (-0.5..0.5)² at depth 0.5, falls on the plane
  // at (-1.4..-0.2)²; the camera sees it beside the cube.
  ExpectNear(PlaneAt(-1.1, -1.1), lit * 128 / 255, "in the shadow");
  ExpectNear(PlaneAt(-1.3, -0.7), lit * 128 / 255, "in the shadow, near its edge");
  EXPECT_EQ(renderer_->shadowPassFlag, 0);
}

TEST_F(ShadowSceneTest, DrawingGoesOnWithTheDepthTestAfterThePass) {
  CmdDrawObject(kPlane, 0);
  CmdSetLight(-3, 0xFFFFFF, kLightX, kLightY, kLightZ, 0, 0, 0, 1);
  CmdDrawObject(kCube, 0);
  CmdSetLight(-3, 0xFFFFFF, kLightX, kLightY, kLightZ, 0, 0, 0, 0);
  // A second plane behind the first stays hidden behind it.
  CmdObjectStart(3);
  for (auto [x, y] : {std::pair{-10, -10}, {10, -10}, {-10, 10}, {10, 10}}) {
    CmdObjectAddVertex(x, y, kPlaneDepth - 1, 0, 0, 0x0000FF);
  }
  CmdObjectEnd();
  CmdDrawObject(3, 0);
  ExpectNear(PlaneAt(2, 2), 0xC0, "the nearer plane");
}

}  // namespace
