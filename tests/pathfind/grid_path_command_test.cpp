#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "drawn_grid.h"
#include "failing_allocations.h"
#include "pathfind/grid_path_command.h"
#include "runtime/build_target.h"

namespace {

using Drawing = std::vector<std::string>;
using Cells = std::vector<std::pair<int32_t, int32_t>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The drawn grid as the program's map array: map(x, y) is the cell's value.
void FillMap(const DrawnGrid& grid, BasicArray<double>& map) {
  map.Dim(grid.width, grid.height);
  for (int32_t y = 0; y < grid.height; ++y) {
    for (int32_t x = 0; x < grid.width; ++x) map.At(x, y) = grid.values[y * grid.width + x];
  }
}

// The cells the command wrote, row by row; checks the array's shape on the way.
Cells CellsOf(const BasicArray<double>& path) {
  Cells cells;
  EXPECT_EQ(path.Dims(), 2);
  EXPECT_EQ(path.Shape().size1, 2);
  for (int32_t i = 0; i < path.Shape().size0; ++i) {
    cells.emplace_back(static_cast<int32_t>(path.At(i, 0)), static_cast<int32_t>(path.At(i, 1)));
  }
  return cells;
}

struct Planned {
  double result = 0;
  Drawing drawing;
};

// Runs the command from S to G of the drawn map and draws the path it wrote.
Planned Plan(const Drawing& drawing, double weight = 0) {
  const DrawnGrid grid(drawing);
  BasicArray<double> map, path;
  FillMap(grid, map);
  Planned planned;
  planned.result = CmdPlanGridPath(map, path, weight, grid.startX, grid.startY, grid.goalX,
                                   grid.goalY);
  if (planned.result > 0) planned.drawing = grid.WithPath(CellsOf(path));
  return planned;
}

// A path array holding three numbers, to see whether the command left it alone.
void FillMarker(BasicArray<double>& path) {
  path.Dim(3);
  path.At(0) = 7;
  path.At(1) = 8;
  path.At(2) = 9;
}

// The number of path cells a drawing shows: the start, the goal and the marked ones.
double CellsDrawnIn(const Drawing& drawing) {
  double cells = 2;
  for (const std::string& row : drawing) cells += std::count(row.begin(), row.end(), '*');
  return cells;
}

bool HoldsMarker(const BasicArray<double>& path) {
  return path.Dims() == 1 && path.Shape().size0 == 3 && path.At(0) == 7 && path.At(1) == 8 &&
         path.At(2) == 9;
}

}  // namespace

TEST(GridPathCommand, WritesThePathFromStartToGoalAsPointRows) {
  const DrawnGrid grid({"S..",
                        "...",
                        "..G"});
  BasicArray<double> map, path;
  FillMap(grid, map);
  FillMarker(path);
  EXPECT_EQ(CmdPlanGridPath(map, path, 0, 0, 0, 2, 2), 5);
  EXPECT_EQ(path.Shape().size0, 5);
  const Cells cells = CellsOf(path);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells.front(), std::make_pair(0, 0));
  EXPECT_EQ(cells.back(), std::make_pair(2, 2));
  for (size_t i = 1; i < cells.size(); ++i) {  // straight steps only
    EXPECT_EQ(std::abs(cells[i].first - cells[i - 1].first) +
                  std::abs(cells[i].second - cells[i - 1].second),
              1);
  }
}

TEST(GridPathCommand, FindsPathsAroundWallsOnSmallMaps) {
  const struct {
    std::string name;
    Drawing map, path;
  } cases[] = {
      {"around a centre wall",
       {"S..",
        ".#.",
        "..G"},
       {"S**",
        ".#*",
        "..G"}},
      {"from the goal's side",
       {"G..",
        ".#.",
        "..S"},
       {"G**",
        ".#*",
        "..S"}},
      {"along the far edge of a column",
       {"S", ".", "G"},
       {"S", "*", "G"}},
      {"back and forth through a maze",
       {"S#...",
        ".#.#.",
        "...#G"},
       {"S#***",
        "*#*#*",
        "***#G"}},
  };
  for (const auto& c : cases) {
    const Planned planned = Plan(c.map);
    EXPECT_EQ(planned.drawing, c.path) << c.name;
    EXPECT_EQ(planned.result, CellsDrawnIn(c.path)) << c.name;
  }
}

TEST(GridPathCommand, TheWeightPicksBetweenCheapAndDirect) {
  const Drawing map = {"S999G",
                       "11111"};
  const Drawing cheap = {"S999G",
                         "*****"};
  const Drawing direct = {"S***G",
                          "11111"};
  const struct {
    double weight;
    const Drawing& path;
  } cases[] = {{0, cheap},      {0.5, cheap},     {-1, cheap},  {-1e300, cheap},
               {1, direct},     {5, direct},      {kNaN, direct}, {1e300, direct}};
  for (const auto& c : cases) EXPECT_EQ(Plan(map, c.weight).drawing, c.path) << c.weight;
}

TEST(GridPathCommand, CoordinatesAreTruncatedTowardZero) {
  const DrawnGrid grid({"...",
                        ".#.",
                        "..."});
  BasicArray<double> map, exact, truncated;
  FillMap(grid, map);
  ASSERT_EQ(CmdPlanGridPath(map, exact, 0, 0, 0, 2, 1), 4);
  EXPECT_EQ(CmdPlanGridPath(map, truncated, 0, 0.9, 0.9, 2.99, 1.5), 4);
  EXPECT_EQ(CellsOf(truncated), CellsOf(exact));
  // -0.5 truncates to 0, inside the map.
  EXPECT_EQ(CmdPlanGridPath(map, truncated, 0, -0.5, -0.5, 2, 1), 4);
  EXPECT_EQ(CellsOf(truncated), CellsOf(exact));
}

TEST(GridPathCommand, RequestsWithoutASearchLeaveThePathArrayAlone) {
  BasicArray<double> open;  // 4 x 3, all ones
  open.Dim(4, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 4; ++x) open.At(x, y) = 1;
  }
  BasicArray<double> row;  // one dimension: no height
  row.Dim(5);
  for (int32_t x = 0; x < 5; ++x) row.At(x) = 1;
  BasicArray<double> walls;  // nothing positive
  walls.Dim(4, 3);
  walls.At(1, 1) = -3;
  BasicArray<double> undimensioned;
  BasicArray<double> negativeHeight;
  negativeHeight.Dim(3, -2);
  negativeHeight.Data()[0] = 1;  // no subscript reaches it; the storage still holds it
  const struct {
    std::string name;
    const BasicArray<double>& map;
    double startX, startY, goalX, goalY;
  } cases[] = {
      {"start left of the map", open, -1, 0, 3, 2},
      {"start below the map", open, 0, 3, 3, 2},
      {"goal right of the map", open, 0, 0, 4, 2},
      {"goal far beyond the map", open, 0, 0, 1e10, 2},
      {"goal far before the map", open, 0, 0, -1e10, 2},
      {"start on the goal", open, 1, 1, 1, 1},
      {"start on the goal's cell", open, 1.2, 1, 1.7, 1.9},
      {"a map of one dimension", row, 0, 0, 4, 0},
      {"a map without a positive value", walls, 0, 0, 3, 2},
      {"a map never dimensioned", undimensioned, 0, 0, 1, 0},
      {"a map with a negative height", negativeHeight, 0, 0, 2, 0},
  };
  for (const auto& c : cases) {
    BasicArray<double> path;
    FillMarker(path);
    EXPECT_EQ(CmdPlanGridPath(c.map, path, 0, c.startX, c.startY, c.goalX, c.goalY), 0)
        << c.name;
    EXPECT_TRUE(HoldsMarker(path)) << c.name;
  }
}

// Memory that cannot be had, for the search or for the path array it would fill, is a search
// that failed: no error, the path array as it was. Each of the command's allocations fails in
// turn.
TEST(GridPathCommand, MemoryThatCannotBeHadLeavesThePathArrayAlone) {
  const struct {
    std::string name;
    Drawing map;
  } cases[] = {
      // A path of three cells fits where the marker is: the array allocates nothing.
      {"a path that fits the array", {"S.G"}},
      // Twelve cells need more than the marker's storage.
      {"a path that needs new storage", {"S..........G"}},
  };
  for (const auto& c : cases) {
    const DrawnGrid grid(c.map);
    BasicArray<double> map;
    FillMap(grid, map);
    const auto plan = [&](BasicArray<double>& path) {
      return CmdPlanGridPath(map, path, 0, 0, 0, grid.goalX, 0);
    };
    {
      BasicArray<double> path;
      FillMarker(path);
      failing_allocations::Arm(-1);
      ASSERT_EQ(plan(path), grid.width) << c.name;
    }
    const int allocations = failing_allocations::Disarm();
    ASSERT_GT(allocations, 0) << c.name;
    for (int failing = 0; failing < allocations; ++failing) {
      BasicArray<double> path;  // a fresh one: a path array that grew once would not again
      FillMarker(path);
      failing_allocations::Arm(failing);
      const double result = plan(path);
      failing_allocations::Disarm();
      EXPECT_EQ(result, 0) << c.name << ", allocation " << failing;
      EXPECT_TRUE(HoldsMarker(path)) << c.name << ", allocation " << failing;
    }
  }
}

TEST(GridPathCommand, AnUnreachableGoalEmptiesThePathArray) {
  const std::vector<Drawing> maps = {{"S#G"},
                                     {"S.#",
                                      ".#G"}};
  for (const Drawing& drawing : maps) {
    const DrawnGrid grid(drawing);
    BasicArray<double> map, path;
    FillMap(grid, map);
    FillMarker(path);
    EXPECT_EQ(CmdPlanGridPath(map, path, 0.5, grid.startX, grid.startY, grid.goalX, grid.goalY),
              0);
    EXPECT_EQ(path.Dims(), 0);
    EXPECT_EQ(path.DimSize(0), 0);
  }
}

TEST(GridPathCommand, AGoalOnAWallIsUnreachable) {
  BasicArray<double> map, path;
  map.Dim(3, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 3; ++x) map.At(x, y) = 1;
  }
  map.At(2, 2) = -3;
  FillMarker(path);
  EXPECT_EQ(CmdPlanGridPath(map, path, 0, 0, 0, 2, 2), 0);
  EXPECT_EQ(path.DimSize(0), 0);
}

TEST(GridPathCommand, APathReplacesWhateverThePathArrayHeld) {
  BasicArray<double> map, path;
  FillMap(DrawnGrid({"S.G"}), map);
  path.Dim(20, 7, 2);
  path.At(19, 6, 1) = 5;
  ASSERT_EQ(CmdPlanGridPath(map, path, 0, 0, 0, 2, 0), 3);
  EXPECT_EQ(path.DimSize(0), 3);
  EXPECT_EQ(path.DimSize(2), 0);
  EXPECT_EQ(CellsOf(path), (Cells{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(GridPathCommand, TheMapMayAlsoReceiveThePath) {
  BasicArray<double> map;
  FillMap(DrawnGrid({"S#.",
                     "..G"}),
          map);
  ASSERT_EQ(CmdPlanGridPath(map, map, 0, 0, 0, 2, 1), 4);
  EXPECT_EQ(CellsOf(map), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

// A coordinate that is not a number follows the build's number-to-integer rule: the handheld
// reads it as 0, the desktop as the lowest integer, outside every map.
TEST(GridPathCommand, ACoordinateThatIsNotANumberFollowsTheBuildsRule) {
  BasicArray<double> map, path;
  FillMap(DrawnGrid({"S.G"}), map);
  FillMarker(path);
  const double result = CmdPlanGridPath(map, path, 0, kNaN, 0, 2, 0);
  if (kBuildTarget == BuildTarget::Handheld) {
    EXPECT_EQ(result, 3);
    EXPECT_EQ(CellsOf(path), (Cells{{0, 0}, {1, 0}, {2, 0}}));
  } else {
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(HoldsMarker(path));
  }
}
