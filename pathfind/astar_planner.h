#pragma once

#include <cstdint>

#include "pathfind/planner.h"

// Best-first search whose ordering key blends the path cost so far (g) with the Manhattan
// distance to the goal (h) by the request's weight w: f = g + w x (h - g). Weight 0 is a
// cheapest-path search, 1 a greedy one. All arithmetic is in 32-bit floats, the cheap kind on
// a processor without a floating-point unit.
class AStarPlanner : public Planner {
 public:
  // A diagonal step's cost factor: one unit in the last place above the float nearest the
  // square root of 2.
  static constexpr float kDiagonalFactor = 1.4142137f;

  // Puts a node for the start cell (cost 0) into the open list.
  void Reset() override;
  bool Search() override;

 private:
  // How the expansion of a neighbour ended.
  enum class Relaxed { kDone, kOutOfRoom };

  Relaxed Expand(Node& node, float diagonalFactor);
  // Offers cell (x, y), at index `cell` of the grid, the path through `from`.
  Relaxed Relax(Node& from, int32_t x, int32_t y, int32_t cell, float stepCost);
  // Gives the node its new parent, cost and key.
  void Improve(Node& node, Node& parent, float g);
  float Key(int32_t x, int32_t y, float g) const;
  bool IsGoal(const Node& node) const {
    return node.x == request_.goalX && node.y == request_.goalY;
  }
  bool EndSearch(Node* result, bool ended);
};
