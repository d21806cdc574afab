#pragma once

#include "drawn_grid.h"
#include "pathfind/astar_planner.h"

// A planner whose containers a test can look into.
class InspectablePlanner : public AStarPlanner {
 public:
  const NodeFactory& Nodes() const { return nodes_; }
  const OpenHeap& OpenList() const { return open_; }
};
