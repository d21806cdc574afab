/*
 * Tests the A* planner on small maps drawn as text, comparing the drawn path, cost and length with
 * what each map should give. The Search helper builds a request from a DrawnGrid and calls Setup,
 * Reset and Search in that order, as every test here does. It then gathers what the planner
 * reports. Later tests drive the planner directly, through InspectablePlanner where they need its
 * internals, to check its states, that every node it takes is accounted for, and how it ends when
 * its pools run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pathfind/astar_planner.h"
#include "pathfind_fixtures.h"

namespace {

using Drawing = std::vector<std::string>;

// What one search gave back; ended is Search's return value, and the drawing stays empty when the
// planner has no result.
struct Searched {
  bool ended = false;
  Drawing drawing;  // the map with the path drawn in, when there is one
  float cost = 0;
  int32_t length = 0;
};

// diagonalCost is always true here, so the diagonalMoves argument alone decides whether diagonal
// steps are taken, and any diagonal step costs the factor.
Searched Search(const DrawnGrid& grid, float weight = 0, bool diagonalMoves = false) {
  AStarPlanner planner;
  PlannerRequest request = grid.Request(weight);
  request.diagonalMoves = diagonalMoves;
  request.diagonalCost = true;
  EXPECT_TRUE(planner.Setup(request));
  planner.Reset();
  Searched searched;
  searched.ended = planner.Search();
  // A null result leaves the drawing empty, which the unreachable tests rely on to tell that no
  // path was found.
  if (planner.Result() != nullptr) searched.drawing = grid.WithPath(PathOf(planner));
  searched.cost = planner.PathCost();
  searched.length = planner.PathLength();
  return searched;
}

}  // namespace

// The length counts the start as a cell, 3 for "S.G", while the cost counts only the two cells
// entered.
TEST(AStarSearch, EachEnteredCellCostsItsScaledValue) {
  const Searched s = Search(DrawnGrid({"S.G"}));
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.length, 3);
  EXPECT_EQ(s.cost, 4);  // two cells entered, each 1 / 1 + 1
}

TEST(AStarSearch, FindsTheCheapestRouteOnSmallGrids) {
  const struct {
    std::string name;
    Drawing map, path;
    float weight;
  } cases[] = {
      {"straight along an edge", {"S...G"}, {"S***G"}, 0},
      {"down a single column", {"S", ".", ".", "G"}, {"S", "*", "*", "G"}, 0},
      {"around a wall",
       {"S#G",
        ".#.",
        "..."},
       {"S#G",
        "*#*",
        "***"},
       0},
      {"a cheap detour beats a costly straight line",
       {"S999G",
        "11111"},
       {"S999G",
        "*****"},
       0},
      {"the same with the weight between",
       {"S999G",
        "11111"},
       {"S999G",
        "*****"},
       0.5f},
      {"through a gap at the far edge",
       {"S....",
        "####.",
        "G...."},
       {"S****",
        "####*",
        "G****"},
       0.5f},
  };
  for (const auto& c : cases) {
    const Searched s = Search(DrawnGrid(c.map), c.weight);
    EXPECT_EQ(s.drawing, c.path) << c.name;
  }
}

TEST(AStarSearch, WeightOneHeadsForTheGoalWhateverItCosts) {
  const Drawing map = {"S999G",
                       "11111"};
  const Searched greedy = Search(DrawnGrid(map), 1);
  EXPECT_EQ(greedy.drawing, (Drawing{"S***G",
                                     "11111"}));
  // The sum reads as each entered cell costing its value over the map's largest value, plus 1:
  // three 9s at 9/9 + 1 = 2, then the goal at 1/9 + 1.
  EXPECT_FLOAT_EQ(greedy.cost, 2 + 2 + 2 + 1 + 1.0f / 9);
  // A weight above 1 is used as 1; below 0 as 0.
  EXPECT_EQ(Search(DrawnGrid(map), 2).drawing, greedy.drawing);
  EXPECT_EQ(Search(DrawnGrid(map), -1).drawing, Search(DrawnGrid(map), 0).drawing);
}

// An unreachable goal still counts as an ended search. The missing path shows as a cost of -1 and
// a length of 0.
TEST(AStarSearch, UnreachableGoalsEndWithoutAResult) {
  const std::vector<Drawing> maps = {
      {"S#G"},
      {"S.#",
       "##G"},
      {"S..",
       ".##",
       ".#G"},
  };
  for (const Drawing& map : maps) {
    const Searched s = Search(DrawnGrid(map));
    EXPECT_TRUE(s.ended) << map[0];
    EXPECT_TRUE(s.drawing.empty()) << map[0];
    EXPECT_EQ(s.cost, -1.0f) << map[0];
    EXPECT_EQ(s.length, 0) << map[0];
  }
}

TEST(AStarSearch, AGoalOnAWallIsNeverReached) {
  DrawnGrid grid({"S..",
                  "..G"});
  // Index 1 * 3 + 2 is cell (2, 1), the goal, given a negative value.
  grid.values[1 * 3 + 2] = -3;
  const Searched s = Search(grid);
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.length, 0);
}

TEST(AStarSearch, AStartOnAWallStillLeavesIt) {
  DrawnGrid grid({"S.G"});
  // Cell (0, 0) is the start, made a wall of value 0; it only holds the search's first node, so
  // the search can still step off it.
  grid.values[0] = 0;
  EXPECT_EQ(Search(grid).drawing, (Drawing{"S*G"}));
}

// Of two routes of equal cost, the one filed first wins; straight neighbours are filed in
// the order up, right, left, down.
TEST(AStarSearch, EqualRoutesGoToTheNeighbourFiledFirst) {
  // From (0, 0) the right and down routes tie, and right is filed first. In the next map, starting
  // at (1, 0), left beats down. In the last, starting at (1, 1), up beats left.
  EXPECT_EQ(Search(DrawnGrid({"S.",
                              ".G"}))
                .drawing,
            (Drawing{"S*",
                     ".G"}));
  EXPECT_EQ(Search(DrawnGrid({".S",
                              "G."}))
                .drawing,
            (Drawing{"*S",
                     "G."}));
  EXPECT_EQ(Search(DrawnGrid({"G.",
                              ".S"}))
                .drawing,
            (Drawing{"G*",
                     ".S"}));
}

// Straight moves cannot get past the two walls. A single diagonal step enters the goal, whose cost
// of 2 is scaled by the factor.
TEST(AStarSearch, DiagonalStepsPassBetweenTwoWalls) {
  const DrawnGrid grid({"S#",
                        "#G"});
  EXPECT_TRUE(Search(grid, 0, false).drawing.empty());
  const Searched s = Search(grid, 0, true);
  EXPECT_EQ(s.length, 2);
  EXPECT_EQ(s.cost, AStarPlanner::kDiagonalFactor * 2.0f);
}

TEST(AStarSearch, DiagonalStepsCostTheFactorOnlyWhenAsked) {
  // The factor is one unit in the last place above the float nearest the square root of 2.
  EXPECT_EQ(AStarPlanner::kDiagonalFactor,
            std::nextafter(static_cast<float>(std::sqrt(2.0)), 2.0f));
  // With diagonal moves a length of 3 means two diagonal steps, each entering a cell of cost 2.
  const DrawnGrid grid({"S..",
                        "...",
                        "..G"});
  for (bool diagonalCost : {true, false}) {
    AStarPlanner planner;
    PlannerRequest request = grid.Request();
    request.diagonalMoves = true;
    request.diagonalCost = diagonalCost;
    ASSERT_TRUE(planner.Setup(request));
    planner.Reset();
    planner.Search();
    EXPECT_EQ(planner.PathLength(), 3);
    const float step = diagonalCost ? AStarPlanner::kDiagonalFactor * 2.0f : 2.0f;
    EXPECT_EQ(planner.PathCost(), step + step);
  }
}

// After Reset only the start node is taken and open. Once the search ends, open plus visited
// equals the nodes taken, so no node is lost. The path from (0, 0) to (3, 2) is five straight
// steps, six cells.
TEST(AStarSearch, RunsThroughItsStatesAndGivesEveryNodeBack) {
  const DrawnGrid grid({"S...",
                        ".##.",
                        "...G"});
  InspectablePlanner planner;
  EXPECT_TRUE(planner.Done());
  ASSERT_TRUE(planner.Setup(grid.Request()));
  planner.Reset();
  EXPECT_FALSE(planner.Done());
  EXPECT_EQ(planner.OpenCount(), 1);
  EXPECT_EQ(planner.Nodes().NextFree(), 1);
  ASSERT_TRUE(planner.Search());
  EXPECT_TRUE(planner.Done());
  EXPECT_EQ(planner.SearchCount(), 1);
  EXPECT_EQ(planner.PathLength(), 6);
  EXPECT_EQ(planner.OpenCount() + planner.VisitedCount(), planner.Nodes().NextFree());
  // Clear returns every node and drops the result, so the planner reports a cost of -1 as if it
  // had not searched.
  planner.Clear();
  EXPECT_TRUE(planner.Done());
  EXPECT_EQ(planner.Result(), nullptr);
  EXPECT_EQ(planner.PathCost(), -1.0f);
  EXPECT_EQ(planner.OpenCount(), 0);
  EXPECT_EQ(planner.VisitedCount(), 0);
  EXPECT_EQ(planner.Nodes().NextFree(), 0);
}

TEST(AStarSearch, ASecondSearchFromTheSameSetUpFindsTheSamePath) {
  const DrawnGrid grid({"S.#.",
                        "..#.",
                        "...G"});
  InspectablePlanner planner;
  ASSERT_TRUE(planner.Setup(grid.Request()));
  planner.Reset();
  planner.Search();
  const auto first = PathOf(planner);
  const int32_t visited = planner.VisitedCount();
  planner.Reset();  // without Clear: the first search's nodes are given back here
  // Reset alone has given back the first search's nodes and taken only the new start node.
  EXPECT_EQ(planner.SearchCount(), 0);
  EXPECT_EQ(planner.Nodes().NextFree(), 1);
  planner.Search();
  EXPECT_EQ(PathOf(planner), first);
  // The same visited count shows the second search expands exactly as the first did.
  EXPECT_EQ(planner.VisitedCount(), visited);
}

// A path from (0, 0) to (4, 2) on this map needs at least seven cells, so pools of two or five
// nodes cannot hold one.
TEST(AStarSearch, RunningOutOfNodesOrOpenRoomEndsWithoutAResult) {
  const DrawnGrid grid({"S....",
                        ".....",
                        "....G"});
  const struct {
    std::string name;
    int32_t nodes, open;
  } cases[] = {{"two nodes", 2, 0}, {"one open place", 0, 1}, {"five nodes", 5, 0}};
  for (const auto& c : cases) {
    InspectablePlanner planner;
    PlannerRequest request = grid.Request();
    request.nodePoolSize = c.nodes;
    request.openListCapacity = c.open;
    ASSERT_TRUE(planner.Setup(request)) << c.name;
    planner.Reset();
    // Search returns false when it runs out, unlike an unreachable goal, yet the planner still
    // reports Done.
    EXPECT_FALSE(planner.Search()) << c.name;
    EXPECT_TRUE(planner.Done()) << c.name;
    EXPECT_EQ(planner.Result(), nullptr) << c.name;
    // Every node taken is in one of the containers, so Clear gives all of them back.
    EXPECT_EQ(planner.OpenCount() + planner.VisitedCount(), planner.Nodes().NextFree())
        << c.name;
    planner.Clear();
    EXPECT_EQ(planner.Nodes().NextFree(), 0) << c.name;
  }
}

// Without Setup there is no map, so Search fails at once and leaves no result.
TEST(AStarSearch, SearchingWithoutSetUpFindsNothing) {
  AStarPlanner planner;
  planner.Reset();
  EXPECT_FALSE(planner.Search());
  EXPECT_TRUE(planner.Done());
  EXPECT_EQ(planner.Result(), nullptr);
}

// Costs are 32-bit floats rounded at every step, in both builds: the path's cost is the float
// sum of the entered cells' scaled costs, added from the start.
TEST(AStarSearch, ThePathCostIsTheRoundedFloatSumOfItsCells) {
  std::vector<double> values;
  // Values cycle through 1 to 7, so the scaled costs have fractions that round differently
  // depending on the order of addition.
  for (int i = 0; i < 40; ++i) values.push_back(1 + (i * 5) % 7);
  PlannerRequest request;
  request.goalX = 39;
  request.width = 40;
  request.height = 1;
  request.map = values.data();
  AStarPlanner planner;
  ASSERT_TRUE(planner.Setup(request));
  planner.Reset();
  planner.Search();
  volatile float sum = 0;  // stored, so rounded to a float after every addition
  // Adding from x = 1 toward the goal follows the path's own order, which matters because float
  // addition is not associative.
  for (int32_t x = 1; x < 40; ++x) sum = sum + planner.CellCost(x, 0);
  EXPECT_EQ(planner.PathCost(), sum);
}
