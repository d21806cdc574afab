#include "pathfind/planner.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A map value as a float cost before normalisation: 0 or less (after conversion) is a wall,
// and so is a value that is not a number; values beyond the float range are the largest
// float, so that one huge cell makes the others cheap rather than turning costs into NaN.
// (Selections rather than branches, so that the compiler converts several cells at once.)
float MapValueAsCost(double value) {
  const double inRange = value > 0 ? (value < FLT_MAX ? value : FLT_MAX) : 0;
  const float cost = static_cast<float>(inRange);
  return cost > 0 ? cost : Planner::kBlocked;
}

// Weights outside 0..1 are clamped; a weight that is not a number counts as 1.
float ClampedWeight(float weight) {
  if (weight < 0) return 0;
  if (!(weight <= 1)) return 1;
  return weight;
}

// The cell count of a request that can describe a grid, else -1.
int64_t CellCountOf(const PlannerRequest& request) {
  if (request.width <= 0 || request.height <= 0 || request.map == nullptr) return -1;
  const int64_t cells = int64_t{request.width} * request.height;
  return cells <= INT32_MAX ? cells : -1;
}

}  // namespace

Planner::~Planner() { Clear(); }

bool Planner::Setup(const PlannerRequest& request) {
  const int64_t cells = CellCountOf(request);
  if (cells < 0 || request.nodePoolSize < 0 || request.openListCapacity < 0) return false;
  if (!IsInsideGrid(request, request.startX, request.startY) ||
      !IsInsideGrid(request, request.goalX, request.goalY)) {
    return false;
  }
  if (request.startX == request.goalX && request.startY == request.goalY) return false;

  // The containers are about to be replaced: nothing may still point at their nodes.
  Clear();
  if (grid_ != nullptr) FreeGrid();
  grid_.reset(new (std::nothrow) Cell[static_cast<size_t>(cells)]);
  if (grid_ == nullptr || !FillCostGrid(request.map, static_cast<int32_t>(cells)) ||
      !SizeContainers(request, static_cast<int32_t>(cells))) {
    FreeGrid();
    return false;
  }

  request_ = request;
  request_.weight = ClampedWeight(request.weight);
  result_ = nullptr;
  done_ = true;
  searchCount_ = 0;
  return true;
}

// Converts the map and scales every passable cell to v / largest + 1, so that each costs more
// than 1 and at most 2; no cell has a node yet. False when no cell is passable.
bool Planner::FillCostGrid(const double* map, int32_t cells) {
  // Costs are positive floats or kBlocked, and positive floats order as their bit patterns
  // do: the largest pattern as a signed integer is the largest cost, found several at once.
  int32_t largestBits = 0;
  for (int32_t i = 0; i < cells; ++i) {
    const float cost = MapValueAsCost(map[i]);
    grid_[i].cost = cost;
    int32_t bits;
    std::memcpy(&bits, &cost, sizeof bits);
    largestBits = bits > largestBits ? bits : largestBits;
  }
  if (largestBits == 0) return false;
  float largest;
  std::memcpy(&largest, &largestBits, sizeof largest);
  for (int32_t i = 0; i < cells; ++i) {
    const float cost = grid_[i].cost;
    const float share = cost / largest;
    grid_[i] = {cost == kBlocked ? kBlocked : share + 1.0f, kNoNode};
  }
  return true;
}

bool Planner::SizeContainers(const PlannerRequest& request, int32_t cells) {
  const int32_t poolSize = request.nodePoolSize != 0 ? request.nodePoolSize : cells;
  const int32_t openCapacity = request.openListCapacity != 0 ? request.openListCapacity : cells;
  return nodes_.Reset(poolSize) && open_.Allocate(openCapacity);
}

void Planner::Reset() {
  Clear();
  result_ = nullptr;
  done_ = false;
  searchCount_ = 0;
}

// Every node taken is either open or closed, so all of them go back, and their cells are
// free for the next search.
void Planner::Clear() {
  for (int32_t i = 0; grid_ != nullptr && i < nodes_.NextFree(); ++i) {
    const Node& node = nodes_.Taken(i);
    grid_[CellIndex(node.x, node.y)].node = kNoNode;
  }
  for (int32_t i = open_.Count() + closedCount_; i > 0; --i) nodes_.GiveBack();
  open_.Clear();
  closedCount_ = 0;
  done_ = true;
  result_ = nullptr;
}

void Planner::FreeGrid() {
  grid_.reset();
  request_ = PlannerRequest();
  searchCount_ = 0;
  result_ = nullptr;
}

int32_t Planner::PathLength() const {
  int32_t length = 0;
  for (const Node* n = result_; n != nullptr; n = n->parent) ++length;
  return length;
}
