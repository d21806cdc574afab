#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pathfind/planner.h"

// Grids drawn as rows of text, so that a test shows its map and the path it expects:
// '.' is a cell of value 1, a digit a cell of that value, '#' a wall (0), 'S' and 'G' cells
// of value 1 that mark the start and the goal. Paths are drawn over the map with '*' on the
// cells between the start and the goal.
struct DrawnGrid {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<double> values;  // cell (x, y) at y x width + x
  int32_t startX = -1;
  int32_t startY = -1;
  int32_t goalX = -1;
  int32_t goalY = -1;
  std::vector<std::string> rows;

  explicit DrawnGrid(std::vector<std::string> drawing) : rows(std::move(drawing)) {
    height = static_cast<int32_t>(rows.size());
    width = height > 0 ? static_cast<int32_t>(rows[0].size()) : 0;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) values.push_back(CellValue(x, y));
    }
  }

  // A request for a search from S to G on this grid; straight moves, weight 0.
  PlannerRequest Request(float weight = 0) const {
    PlannerRequest request;
    request.startX = startX;
    request.startY = startY;
    request.goalX = goalX;
    request.goalY = goalY;
    request.weight = weight;
    request.width = width;
    request.height = height;
    request.map = values.data();
    return request;
  }

  // The map with the path's inner cells marked '*'.
  std::vector<std::string> WithPath(const std::vector<std::pair<int32_t, int32_t>>& path) const {
    std::vector<std::string> drawing = rows;
    for (size_t i = 1; i + 1 < path.size(); ++i) drawing[path[i].second][path[i].first] = '*';
    return drawing;
  }

 private:
  double CellValue(int32_t x, int32_t y) {
    const char c = rows[y][x];
    if (c == 'S') {
      startX = x;
      startY = y;
      return 1;
    }
    if (c == 'G') {
      goalX = x;
      goalY = y;
      return 1;
    }
    if (c == '#') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    return 1;
  }
};

// The cells of a planner's result from the start to the goal.
inline std::vector<std::pair<int32_t, int32_t>> PathOf(const Planner& planner) {
  std::vector<std::pair<int32_t, int32_t>> path;
  for (const Node* n = planner.Result(); n != nullptr; n = n->parent) {
    path.insert(path.begin(), {n->x, n->y});
  }
  return path;
}
