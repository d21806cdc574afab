// The shared table of scenes on the desktop's window (the handheld's suite checks the same).
#include "gfx3d/scene_placement.h"

#include "scene_fixture.h"

namespace {

class ScenePlacementTest : public DesktopSceneTest,
                           public testing::WithParamInterface<PlacementScene> {};

TEST_P(ScenePlacementTest, TheObjectLandsWhereTheSceneSaysInEitherBuild) {
  StartFrame();
  DrawPlacementScene(GetParam(), 12);
  const FramePixels frame = WholeFrame();
  ExpectPlacedAt(MeasureLitArea([&](int x, int y) { return frame.Colour(x, kHeight - 1 - y) != 0; }),
                 ExpectedPlacement(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePlacementTest, testing::ValuesIn(kPlacementScenes));

}  // namespace
