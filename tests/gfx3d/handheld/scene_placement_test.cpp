// The shared table of scenes on the handheld's screen (the desktop's suite checks the same).
#include "gfx3d/scene_placement.h"

#include "object_scene_fixture.h"

namespace {

class ScenePlacementTest : public ObjectSceneTest,
                           public testing::WithParamInterface<PlacementScene> {};

TEST_P(ScenePlacementTest, TheObjectLandsWhereTheSceneSaysInEitherBuild) {
  FillBack(0);
  DrawPlacementScene(GetParam(), 12);
  ExpectPlacedAt(MeasureLitArea([this](int x, int y) { return Back(x, y) != 0; }),
                 ExpectedPlacement(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePlacementTest, testing::ValuesIn(kPlacementScenes));

}  // namespace
