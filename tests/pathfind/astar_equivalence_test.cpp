#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pathfind/astar_planner.h"
#include "random_grid.h"
#include "straightforward_search.h"

namespace {

// A random grid: walls at the given share, the other cells at one of `costs` values, so that
// few distinct costs make many keys equal and the tie-break decides.
std::vector<double> RandomMap(std::mt19937& random, int32_t cells, int wallPercent, int costs) {
  std::vector<double> map(cells);
  for (double& value : map) {
    value = int(random() % 100) < wallPercent ? 0 : 1 + random() % costs;
  }
  return map;
}

// A random start and goal, weight and kind of moves.
PlannerRequest RandomRequest(std::mt19937& random, int32_t width, int32_t height,
                             const std::vector<double>& map) {
  PlannerRequest request = RandomGridRequest(random, width, height, map);
  static const float kWeights[] = {0, 0.25f, 0.5f, 0.6f, 0.9f, 1};
  request.weight = kWeights[random() % 6];
  request.diagonalMoves = random() % 3 == 0;
  request.diagonalCost = random() % 2 == 0;
  return request;
}

void ExpectSameOutcome(const SearchOutcome& planned, const SearchOutcome& model) {
  EXPECT_EQ(planned.ended, model.ended);
  EXPECT_EQ(planned.path, model.path);
  EXPECT_EQ(planned.cost, model.cost);
  EXPECT_EQ(planned.visited, model.visited);
  EXPECT_EQ(planned.open, model.open);
}

struct Sizes {
  int rounds;
  int32_t largestSide;
};

}  // namespace

// The planner keeps its open list in a heap and finds nodes by cell; the straightforward
// search keeps a sorted list and scans it. Both must take the same path cell for cell and
// expand the same nodes, on grids full of equal keys, with every weight (above 0.5 nodes are
// reopened) and with diagonal moves.
TEST(AStarEquivalence, TheSearchMatchesTheStraightforwardOneOnRandomGrids) {
  std::mt19937 random(20240611);
  for (const Sizes sizes : {Sizes{600, 16}, Sizes{40, 90}}) {
    for (int round = 0; round < sizes.rounds; ++round) {
      const int32_t width = 1 + random() % sizes.largestSide;
      const int32_t height = 2 + random() % (sizes.largestSide - 1);
      const std::vector<double> map =
          RandomMap(random, width * height, random() % 45, 1 + random() % 4);
      const PlannerRequest request = RandomRequest(random, width, height, map);
      AStarPlanner planner;
      if (!planner.Setup(request)) continue;  // no passable cell at all
      const SearchOutcome model = StraightforwardSearch(planner);
      planner.Reset();
      const bool ended = planner.Search();
      SCOPED_TRACE(testing::Message() << width << " x " << height << " round " << round
                                      << " weight " << request.weight);
      ExpectSameOutcome(OutcomeOf(planner, ended), model);
    }
  }
}

// With too few nodes or too little open room both stop at the same point without a result.
TEST(AStarEquivalence, BothRunOutOfRoomAtTheSamePoint) {
  std::mt19937 random(5);
  for (int round = 0; round < 200; ++round) {
    const int32_t width = 3 + random() % 12, height = 3 + random() % 12;
    const std::vector<double> map = RandomMap(random, width * height, 15, 3);
    PlannerRequest request = RandomRequest(random, width, height, map);
    if (random() % 2 == 0) {
      request.nodePoolSize = 1 + random() % (width * height / 2);
    } else {
      request.openListCapacity = 1 + random() % 8;
    }
    AStarPlanner planner;
    if (!planner.Setup(request)) continue;
    const SearchOutcome model = StraightforwardSearch(planner);
    planner.Reset();
    const bool ended = planner.Search();
    SCOPED_TRACE(testing::Message() << "round " << round);
    ExpectSameOutcome(OutcomeOf(planner, ended), model);
  }
}
