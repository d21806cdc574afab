// The grid path command side by side with Boost Graph's A* search on the same 256 x 256
// grids: the same start and goal, the same cell costs (scaled as the planner scales them) and
// the same heuristic (the Manhattan distance; the command's weight 0.5 orders its open list
// by half of g + h, which is the same order). Before timing, both paths are checked to cost
// the same. The engine's time is the whole command (cost grid, nodes, search, path array);
// Boost's is one astar_search call with its own distance and predecessor maps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "pathfind/grid_path_command.h"
#include "runtime/runtime_error.h"
#include "runtime/shell.h"

namespace {

// Nothing here ends the program; if something did, the figures would be worthless.
[[noreturn]] void EndProgramByAborting() {
  std::fprintf(stderr, "grid path bench: runtime error %g\n", gRuntimeError.errorCode);
  std::abort();
}
const bool gShellHandedOver = (UseShell({nullptr, nullptr, EndProgramByAborting}), true);

constexpr int kSide = 256;
constexpr double kWeight = 0.5;

struct Grid {
  int width = kSide;
  int height = kSide;
  std::vector<double> values = std::vector<double>(size_t(kSide) * kSide, 0);
  int startX = 0, startY = 0, goalX = kSide - 1, goalY = kSide - 1;

  double& At(int x, int y) { return values[size_t(y) * width + x]; }
};

// Every cell passable at a random cost from 1 to 9.
Grid OpenField(uint32_t seed) {
  Grid grid;
  std::mt19937 random(seed);
  for (double& value : grid.values) value = 1 + random() % 9;
  return grid;
}

// A fifth of the cells walls, the rest at random costs; start and goal kept passable.
Grid RandomObstacles(uint32_t seed) {
  Grid grid = OpenField(seed);
  std::mt19937 random(seed + 1);
  for (double& value : grid.values) {
    if (random() % 5 == 0) value = 0;
  }
  grid.At(grid.startX, grid.startY) = 1;
  grid.At(grid.goalX, grid.goalY) = 1;
  return grid;
}

// A perfect maze (one way between any two rooms) carved by a depth-first walk over the rooms
// at odd coordinates; corridors cost 1.
Grid Maze(uint32_t seed) {
  Grid grid;
  const int rooms = (kSide - 1) / 2;
  std::mt19937 random(seed);
  std::vector<bool> seen(size_t(rooms) * rooms, false);
  std::vector<std::pair<int, int>> stack = {{0, 0}};
  seen[0] = true;
  grid.At(1, 1) = 1;
  const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  while (!stack.empty()) {
    const auto [rx, ry] = stack.back();
    std::vector<int> ways;
    for (int i = 0; i < 4; ++i) {
      const int nx = rx + steps[i][0], ny = ry + steps[i][1];
      if (nx >= 0 && ny >= 0 && nx < rooms && ny < rooms && !seen[size_t(ny) * rooms + nx]) {
        ways.push_back(i);
      }
    }
    if (ways.empty()) {
      stack.pop_back();
      continue;
    }
    const int i = ways[random() % ways.size()];
    const int nx = rx + steps[i][0], ny = ry + steps[i][1];
    seen[size_t(ny) * rooms + nx] = true;
    grid.At(2 * rx + 1 + steps[i][0], 2 * ry + 1 + steps[i][1]) = 1;
    grid.At(2 * nx + 1, 2 * ny + 1) = 1;
    stack.push_back({nx, ny});
  }
  grid.startX = grid.startY = 1;
  grid.goalX = grid.goalY = 2 * rooms - 1;
  return grid;
}

// The planner's cost of entering each cell: v / largest + 1 in floats, -1 for walls.
std::vector<float> ScaledCosts(const Grid& grid) {
  float largest = 0;
  for (double v : grid.values) largest = std::max(largest, float(v));
  std::vector<float> costs;
  for (double v : grid.values) {
    if (v <= 0) {
      costs.push_back(-1);
      continue;
    }
    const float share = float(v) / largest;
    costs.push_back(share + 1.0f);
  }
  return costs;
}

// ---- The engine ------------------------------------------------------------------------------

void FillMap(const Grid& grid, BasicArray<double>& map) {
  map.Dim(grid.width, grid.height);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) map.At(x, y) = grid.values[size_t(y) * grid.width + x];
  }
}

double PlanWithEngine(const Grid& grid, const BasicArray<double>& map, BasicArray<double>& path) {
  return CmdPlanGridPath(map, path, kWeight, grid.startX, grid.startY, grid.goalX, grid.goalY);
}

// The float sum of the entered cells' costs along the path the command wrote.
float EnginePathCost(const Grid& grid, const BasicArray<double>& path, double cells) {
  const std::vector<float> costs = ScaledCosts(grid);
  float sum = 0;
  for (int i = 1; i < int(cells); ++i) {
    sum += costs[size_t(path.At(i, 1)) * grid.width + size_t(path.At(i, 0))];
  }
  return sum;
}

// ---- Boost Graph -----------------------------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// An edge into every passable neighbour, weighing the neighbour's cost.
Graph GraphOf(const Grid& grid) {
  const std::vector<float> costs = ScaledCosts(grid);
  Graph graph(size_t(grid.width) * grid.height);
  const int steps[4][2] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      for (const auto& step : steps) {
        const int nx = x + step[0], ny = y + step[1];
        if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
        const float cost = costs[size_t(ny) * grid.width + nx];
        if (cost < 0) continue;
        boost::add_edge(Vertex(y * grid.width + x), Vertex(ny * grid.width + nx), cost, graph);
      }
    }
  }
  return graph;
}

class ManhattanDistance : public boost::astar_heuristic<Graph, float> {
 public:
  ManhattanDistance(int width, int goalX, int goalY) : width_(width), goalX_(goalX), goalY_(goalY) {}
  float operator()(Vertex v) const {
    const int x = int(v % width_), y = int(v / width_);
    return float(std::abs(goalX_ - x) + std::abs(goalY_ - y));
  }

 private:
  int width_, goalX_, goalY_;
};

struct GoalReached {};

class StopAtGoal : public boost::default_astar_visitor {
 public:
  explicit StopAtGoal(Vertex goal) : goal_(goal) {}
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == goal_) throw GoalReached();
  }

 private:
  Vertex goal_;
};

// The goal's path cost, or -1 when it cannot be reached.
float PlanWithBoost(const Graph& graph, const Grid& grid) {
  const Vertex start = Vertex(grid.startY * grid.width + grid.startX);
  const Vertex goal = Vertex(grid.goalY * grid.width + grid.goalX);
  std::vector<Vertex> predecessors(boost::num_vertices(graph));
  std::vector<float> distances(boost::num_vertices(graph));
  try {
    boost::astar_search(graph, start, ManhattanDistance(grid.width, grid.goalX, grid.goalY),
                        boost::predecessor_map(predecessors.data())
                            .distance_map(distances.data())
                            .visitor(StopAtGoal(goal)));
  } catch (const GoalReached&) {
    return distances[goal];
  }
  return -1;
}

// ---- Cases -----------------------------------------------------------------------------------

struct Case {
  Grid grid;
  Graph graph;
  BasicArray<double> map;
  BasicArray<double> path;
  bool checked = false;
  bool sameCost = false;

  explicit Case(Grid g) : grid(std::move(g)), graph(GraphOf(grid)) { FillMap(grid, map); }

  // Both find a path, and of the same cost (up to the rounding of float sums over paths of
  // equal cost that may differ in their cells).
  bool SameCost() {
    if (checked) return sameCost;
    checked = true;
    const double cells = PlanWithEngine(grid, map, path);
    const float boostCost = PlanWithBoost(graph, grid);
    const float engineCost = cells > 0 ? EnginePathCost(grid, path, cells) : -1;
    sameCost = cells > 0 && std::fabs(engineCost - boostCost) <= 1e-5f * boostCost;
    std::printf("path costs: engine %.6f (%g cells), Boost %.6f\n", engineCost, cells, boostCost);
    return sameCost;
  }
};

Case& Obstacles() {
  static Case c(RandomObstacles(14));
  return c;
}
Case& MazeCase() {
  static Case c(Maze(14));
  return c;
}
Case& Field() {
  static Case c(OpenField(14));
  return c;
}

void Engine(benchmark::State& state, Case& c) {
  if (!c.SameCost()) state.SkipWithError("the engine and Boost disagree on the path cost");
  for (auto _ : state) benchmark::DoNotOptimize(PlanWithEngine(c.grid, c.map, c.path));
}

void Boost(benchmark::State& state, Case& c) {
  if (!c.SameCost()) state.SkipWithError("the engine and Boost disagree on the path cost");
  for (auto _ : state) benchmark::DoNotOptimize(PlanWithBoost(c.graph, c.grid));
}

void Obstacles_Engine(benchmark::State& s) { Engine(s, Obstacles()); }
void Obstacles_Boost(benchmark::State& s) { Boost(s, Obstacles()); }
void Maze_Engine(benchmark::State& s) { Engine(s, MazeCase()); }
void Maze_Boost(benchmark::State& s) { Boost(s, MazeCase()); }
void OpenField_Engine(benchmark::State& s) { Engine(s, Field()); }
void OpenField_Boost(benchmark::State& s) { Boost(s, Field()); }

BENCHMARK(Obstacles_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(Obstacles_Boost)->Unit(benchmark::kMicrosecond);
BENCHMARK(Maze_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(Maze_Boost)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenField_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenField_Boost)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksWithRatios(argc, argv); }
