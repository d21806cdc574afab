#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "pathfind/astar_planner.h"
#include "random_grid.h"

namespace {

constexpr double kUnreachable = -1;

// The cheapest cost from the start to the goal over the planner's own cell costs, by a plain
// Dijkstra search in doubles: the reference the planner's float search is held to.
double CheapestCost(const Planner& planner, bool diagonalMoves) {
  const PlannerRequest& r = planner.Request();
  const int32_t cells = r.width * r.height;
  std::vector<double> best(cells, INFINITY);
  std::vector<bool> settled(cells, false);
  best[r.startY * r.width + r.startX] = 0;
  for (;;) {
    int32_t next = -1;
    for (int32_t i = 0; i < cells; ++i) {
      if (!settled[i] && std::isfinite(best[i]) && (next < 0 || best[i] < best[next])) next = i;
    }
    if (next < 0) return kUnreachable;
    const int32_t x = next % r.width, y = next / r.width;
    if (x == r.goalX && y == r.goalY) return best[next];
    settled[next] = true;
    for (int32_t dy = -1; dy <= 1; ++dy) {
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const bool diagonal = dx != 0 && dy != 0;
        if ((dx == 0 && dy == 0) || (diagonal && !diagonalMoves)) continue;
        const int32_t nx = x + dx, ny = y + dy;
        if (nx < 0 || nx >= r.width || ny < 0 || ny >= r.height) continue;
        const float cost = planner.CellCost(nx, ny);
        if (cost == Planner::kBlocked) continue;
        const double step = diagonal ? double{AStarPlanner::kDiagonalFactor} * cost : cost;
        double& known = best[ny * r.width + nx];
        known = std::min(known, best[next] + step);
      }
    }
  }
}

// The path runs from the start to the goal through passable neighbouring cells.
void ExpectConnectedPath(const Planner& planner, bool diagonalMoves) {
  const PlannerRequest& r = planner.Request();
  const Node* node = planner.Result();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->x, r.goalX);
  EXPECT_EQ(node->y, r.goalY);
  for (; node->parent != nullptr; node = node->parent) {
    const int32_t dx = std::abs(node->x - node->parent->x);
    const int32_t dy = std::abs(node->y - node->parent->y);
    EXPECT_TRUE(dx <= 1 && dy <= 1 && dx + dy >= 1);
    if (!diagonalMoves) {
      EXPECT_EQ(dx + dy, 1);
    }
    EXPECT_NE(planner.CellCost(node->x, node->y), Planner::kBlocked);
  }
  EXPECT_EQ(node->x, r.startX);
  EXPECT_EQ(node->y, r.startY);
}

struct Variant {
  float weight;
  bool diagonalMoves;
};

}  // namespace

// Weight 0 is a cheapest-path search with any moves; with straight moves the distance to the
// goal never overestimates (every cell costs at least 1), so a weight between finds the
// cheapest path too.
TEST(AStarOptimality, FindsTheCheapestPathOnRandomGrids) {
  const Variant variants[] = {{0, false}, {0.5f, false}, {0.3f, false}, {0, true}};
  std::mt19937 random(77);
  for (int round = 0; round < 300; ++round) {
    const int32_t width = 1 + random() % 12, height = 2 + random() % 9;
    std::vector<double> map(width * height);
    for (double& value : map) value = random() % 4 == 0 ? 0 : 1 + random() % 9;
    PlannerRequest request = RandomGridRequest(random, width, height, map);
    request.diagonalCost = true;
    for (const Variant& v : variants) {
      request.weight = v.weight;
      request.diagonalMoves = v.diagonalMoves;
      AStarPlanner planner;
      if (!planner.Setup(request)) continue;  // no passable cell at all
      planner.Reset();
      ASSERT_TRUE(planner.Search());
      const double cheapest = CheapestCost(planner, v.diagonalMoves);
      SCOPED_TRACE(testing::Message() << "round " << round << " weight " << v.weight
                                      << " diagonal " << v.diagonalMoves);
      if (cheapest == kUnreachable) {
        EXPECT_EQ(planner.Result(), nullptr);
        continue;
      }
      ExpectConnectedPath(planner, v.diagonalMoves);
      EXPECT_NEAR(planner.PathCost(), cheapest, cheapest * 1e-5);
    }
  }
}
