#pragma once

#include <cstdint>
#include <memory>

#include "pathfind/node.h"
#include "pathfind/node_factory.h"
#include "pathfind/open_heap.h"

// The caller's description of one search on a grid of width x height cells.
struct PlannerRequest {
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t goalX = 0;
  int32_t goalY = 0;
  bool diagonalCost = false;   // a diagonal step costs 1.4142137 times the cell cost
  bool diagonalMoves = false;  // the four diagonal neighbours are searched too
  int32_t nodePoolSize = 0;    // nodes to make; 0 = width x height
  int32_t openListCapacity = 0;  // 0 = width x height
  float weight = 0;            // 0 orders by path cost only, 1 by distance to the goal only
  int32_t width = 0;
  int32_t height = 0;
  const double* map = nullptr;  // cell (x, y) at index y x width + x; 0 or less is a wall
};

// Whether cell (x, y) lies on the request's grid.
inline bool IsInsideGrid(const PlannerRequest& request, int32_t x, int32_t y) {
  return x >= 0 && x < request.width && y >= 0 && y < request.height;
}

// The base of a path planner on a rectangular grid of cell costs: it checks a request, turns
// the caller's map into a grid of normalised costs, makes all the memory a search needs and
// offers the result. A search then allocates nothing.
//
// A cell holds at most one node during a search, and the grid keeps each cell's node beside
// its cost: a node in the open heap is open, any other node on the grid has been expanded
// (the closed set).
//
// Use: Setup, Reset, Search, read the path from Result() back through the parents, Clear.
class Planner {
 public:
  static constexpr float kBlocked = -1.0f;

  Planner() = default;
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;
  virtual ~Planner();

  // Prepares searches for the request. False, with the planner unchanged, for a start or goal
  // outside the grid, a start equal to the goal, or a request that cannot describe a grid
  // (negative sizes, more cells than a 32-bit count, no map); false, with the planner no
  // longer set up, for a map without a passable cell or memory that cannot be had.
  bool Setup(const PlannerRequest& request);

  // Prepares a search from the request's start. Nodes of an earlier search are given back
  // first, so each search starts from the same state.
  virtual void Reset();
  // Runs the search to its end: true when it ended normally (Result() is then the goal's node,
  // or null when the goal cannot be reached); false when the planner is not set up or the
  // node pool or open list ran out of room, with no result.
  virtual bool Search() = 0;
  // Gives all nodes back, empties the open list and the closed set and drops the result.
  virtual void Clear();

  // Frees the cost grid and forgets the request, the search count and the result.
  void FreeGrid();

  // The result's cost, or -1 without a result.
  float PathCost() const { return result_ != nullptr ? result_->g : -1.0f; }
  // The number of nodes from the result back to the start, 0 without a result.
  int32_t PathLength() const;
  int32_t OpenCount() const { return open_.Count(); }
  int32_t VisitedCount() const { return closedCount_; }

  const Node* Result() const { return result_; }
  bool Done() const { return done_; }
  int32_t SearchCount() const { return searchCount_; }
  const PlannerRequest& Request() const { return request_; }
  bool IsSetUp() const { return grid_ != nullptr; }
  // The normalised cost of entering cell (x, y): above 1 and at most 2, or kBlocked.
  float CellCost(int32_t x, int32_t y) const { return grid_[CellIndex(x, y)].cost; }

 protected:
  int32_t CellIndex(int32_t x, int32_t y) const { return y * request_.width + x; }
  bool Contains(int32_t x, int32_t y) const { return IsInsideGrid(request_, x, y); }
  struct Cell {
    float cost;    // of entering the cell, normalised; kBlocked for a wall
    int32_t node;  // the search's node here: its index in the node pool, or kNoNode
  };
  static constexpr int32_t kNoNode = -1;

  bool done_ = true;
  NodeFactory nodes_;
  PlannerRequest request_;
  std::unique_ptr<Cell[]> grid_;
  int32_t searchCount_ = 0;
  OpenHeap open_;
  int32_t closedCount_ = 0;  // nodes on the grid that are not open
  Node* result_ = nullptr;

 private:
  bool FillCostGrid(const double* map, int32_t cells);
  bool SizeContainers(const PlannerRequest& request, int32_t cells);
};
