/*
 * Checks AStarPlanner::Setup: which requests it refuses, how it turns map values into cell costs
 * and clamps the weight, how it sizes the node pool and open list, and what a later Setup or
 * FreeGrid throws away. A refused request leaves an earlier set-up in force, except when the map
 * has no passable cell; then the planner ends up not set up at all. Costs are read back through
 * CellCost, and the containers through InspectablePlanner.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "pathfind/astar_planner.h"
#include "pathfind_fixtures.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A single row of cells with these values, from its first cell to its last.
struct Row {
  std::vector<double> values;
  PlannerRequest Request() const {
    PlannerRequest request;
    // One row with the goal on its last cell; the request points into values rather than holding
    // its own copy.
    request.goalX = static_cast<int32_t>(values.size()) - 1;
    request.width = static_cast<int32_t>(values.size());
    request.height = 1;
    request.map = values.data();
    return request;
  }
};

std::vector<float> CostsOf(const Planner& planner) {
  std::vector<float> costs;
  // Reads back the cost Setup derived for each cell of row 0.
  for (int32_t x = 0; x < planner.Request().width; ++x) costs.push_back(planner.CellCost(x, 0));
  return costs;
}

}  // namespace

TEST(PlannerSetup, RejectsRequestsThatDescribeNoSearch) {
  const DrawnGrid grid({"S..",
                        "..G"});
  struct Case {
    std::string name;
    void (*change)(PlannerRequest&);
  };
  // Each case breaks one field of a valid 3 by 2 request. The cell count case is 65536 squared,
  // which is 2^32 and past int32_t.
  const Case cases[] = {
      {"start left of the grid", [](PlannerRequest& r) { r.startX = -1; }},
      {"start right of the grid", [](PlannerRequest& r) { r.startX = 3; }},
      {"start above the grid", [](PlannerRequest& r) { r.startY = -1; }},
      {"start below the grid", [](PlannerRequest& r) { r.startY = 2; }},
      {"goal right of the grid", [](PlannerRequest& r) { r.goalX = 3; }},
      {"goal below the grid", [](PlannerRequest& r) { r.goalY = 2; }},
      {"goal far away", [](PlannerRequest& r) { r.goalX = INT32_MIN; }},
      {"start on the goal", [](PlannerRequest& r) { r.startX = 2, r.startY = 1; }},
      {"no rows", [](PlannerRequest& r) { r.height = 0; }},
      {"no columns", [](PlannerRequest& r) { r.width = 0; }},
      {"negative height", [](PlannerRequest& r) { r.height = -2; }},
      {"negative width", [](PlannerRequest& r) { r.width = -3; }},
      {"cells past a 32-bit count", [](PlannerRequest& r) { r.width = r.height = 65536; }},
      {"no map", [](PlannerRequest& r) { r.map = nullptr; }},
      {"negative node pool", [](PlannerRequest& r) { r.nodePoolSize = -1; }},
      {"negative open list", [](PlannerRequest& r) { r.openListCapacity = -5; }},
  };
  // A fresh planner per case, so IsSetUp staying false shows the refusal set nothing up.
  for (const Case& c : cases) {
    AStarPlanner planner;
    PlannerRequest request = grid.Request();
    c.change(request);
    EXPECT_FALSE(planner.Setup(request)) << c.name;
    EXPECT_FALSE(planner.IsSetUp()) << c.name;
  }
}

TEST(PlannerSetup, ARejectedRequestKeepsTheEarlierSetUp) {
  const DrawnGrid grid({"S.G"});
  AStarPlanner planner;
  ASSERT_TRUE(planner.Setup(grid.Request()));
  PlannerRequest outside = grid.Request();
  outside.goalX = 3;
  EXPECT_FALSE(planner.Setup(outside));
  // The off-grid goal is refused, but the earlier set-up still searches and finds the three-cell
  // path.
  EXPECT_TRUE(planner.IsSetUp());
  planner.Reset();
  EXPECT_TRUE(planner.Search());
  EXPECT_EQ(planner.PathLength(), 3);
}

TEST(PlannerSetup, AMapWithoutPassableCellsLeavesThePlannerNotSetUp) {
  // Zero, negatives, NaN, minus infinity, a value too small for a float and negative zero all
  // count as walls, so no row here has a passable cell.
  const std::vector<std::vector<double>> maps = {
      {0, 0, 0}, {-1, 0, -3}, {kNaN, 0, -kInfinity}, {1e-50, 0, 0}, {0, -0.0, 0}};
  for (const std::vector<double>& values : maps) {
    AStarPlanner planner;
    ASSERT_TRUE(planner.Setup(Row{{1, 1, 1}}.Request()));
    EXPECT_FALSE(planner.Setup(Row{values}.Request()));
    EXPECT_FALSE(planner.IsSetUp());
    // Unlike other refusals, this one drops the earlier set-up: the request is cleared to width 0
    // and a search finds nothing.
    EXPECT_EQ(planner.Request().width, 0);
    planner.Reset();
    EXPECT_FALSE(planner.Search());  // nothing to search
    EXPECT_EQ(planner.Result(), nullptr);
  }
}

TEST(PlannerSetup, CostsAreScaledToAboveOneAndAtMostTwo) {
  // A passable cost is 1 plus the cell's share of the largest value, so {1, 2, 4, 3} with largest
  // 4 gives 1.25, 1.5, 2 and 1.75; walls read back as -1. Values past the float range count as
  // FLT_MAX, so 1 beside 1e300 is a share near zero and rounds to 1, as 1e-30 beside 1e30 does.
  const struct {
    std::string name;
    std::vector<double> values;
    std::vector<float> costs;
  } cases[] = {
      {"even values", {1, 1, 1}, {2, 2, 2}},
      {"fractions of the largest", {1, 2, 4, 3}, {1.25f, 1.5f, 2, 1.75f}},
      {"walls", {4, 0, -3, 2}, {2, -1, -1, 1.5f}},
      {"not a number is a wall", {2, kNaN, 1}, {2, -1, 1.5f}},
      {"below the float range is a wall", {2, 1e-50, 1}, {2, -1, 1.5f}},
      {"beyond the float range is the largest float", {1e300, 1, kInfinity}, {2, 1, 2}},
      {"the largest float", {FLT_MAX, FLT_MAX / 2}, {2, 1.5f}},
      {"tiny shares round to one", {1e30, 1e-30}, {2, 1}},
  };
  for (const auto& c : cases) {
    AStarPlanner planner;
    ASSERT_TRUE(planner.Setup(Row{c.values}.Request())) << c.name;
    EXPECT_EQ(CostsOf(planner), c.costs) << c.name;
  }
}

TEST(PlannerSetup, TheWeightIsClampedIntoZeroToOne) {
  // Weights above 1 become 1 and below 0 become 0; NaN becomes 1.
  const struct {
    float asked, used;
  } cases[] = {{2, 1}, {1, 1}, {0.25f, 0.25f}, {0, 0}, {-1, 0}, {std::nanf(""), 1}};
  for (const auto& c : cases) {
    AStarPlanner planner;
    const Row row{{1, 1}};
    PlannerRequest request = row.Request();
    request.weight = c.asked;
    ASSERT_TRUE(planner.Setup(request));
    EXPECT_EQ(planner.Request().weight, c.used) << c.asked;
  }
}

TEST(PlannerSetup, SizesTheContainersToTheGridUnlessAskedOtherwise) {
  const DrawnGrid grid({"S...",
                        "....",
                        "...G"});
  InspectablePlanner planner;
  PlannerRequest request = grid.Request();
  ASSERT_TRUE(planner.Setup(request));
  // With no sizes asked for, both containers take the grid's 12 cells, and a fresh set-up counts
  // as done with no searches.
  EXPECT_EQ(planner.Nodes().Count(), 12);
  EXPECT_EQ(planner.OpenList().Capacity(), 12);
  EXPECT_TRUE(planner.Done());
  EXPECT_EQ(planner.SearchCount(), 0);

  // Non-zero sizes override the cell count.
  request.nodePoolSize = 5;
  request.openListCapacity = 3;
  ASSERT_TRUE(planner.Setup(request));
  EXPECT_EQ(planner.Nodes().Count(), 5);
  EXPECT_EQ(planner.OpenList().Capacity(), 3);
}

TEST(PlannerSetup, SettingUpAgainReplacesGridAndNodesMidSearch) {
  const DrawnGrid first({"S..",
                         "..G"});
  const DrawnGrid second({"S#G",
                          "..."});
  InspectablePlanner planner;
  ASSERT_TRUE(planner.Setup(first.Request()));
  planner.Reset();
  ASSERT_TRUE(planner.Search());  // leaves nodes in both containers
  // Setting up again drops those nodes: no result, empty containers and the pool's next free node
  // back at 0.
  ASSERT_TRUE(planner.Setup(second.Request()));
  EXPECT_EQ(planner.Result(), nullptr);
  EXPECT_EQ(planner.OpenCount(), 0);
  EXPECT_EQ(planner.VisitedCount(), 0);
  EXPECT_EQ(planner.Nodes().NextFree(), 0);
  planner.Reset();
  ASSERT_TRUE(planner.Search());
  // The wall between S and G sends the path down and along the whole bottom row.
  EXPECT_EQ(second.WithPath(PathOf(planner)), (std::vector<std::string>{"S#G",
                                                                         "***"}));
}

TEST(PlannerSetup, FreeGridForgetsTheRequest) {
  AStarPlanner planner;
  ASSERT_TRUE(planner.Setup(Row{{1, 1, 1}}.Request()));
  planner.Reset();
  planner.Search();
  // FreeGrid clears the request and the search count as well as the result.
  planner.FreeGrid();
  EXPECT_FALSE(planner.IsSetUp());
  EXPECT_EQ(planner.Request().width, 0);
  EXPECT_EQ(planner.SearchCount(), 0);
  EXPECT_EQ(planner.Result(), nullptr);
}
