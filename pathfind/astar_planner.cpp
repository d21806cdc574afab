#include "pathfind/astar_planner.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

struct Step {
  int32_t dx;
  int32_t dy;
  bool diagonal;
};

// The neighbours in the order they are tried; y grows downwards, so the straight ones come
// up, right, left, down. Ties in the open list go to the node filed first, so this order
// decides between routes of equal cost.
constexpr Step kAllSteps[] = {
    {-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
    {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true},
};
// The same without the diagonal ones.
constexpr Step kStraightSteps[] = {{0, -1, false}, {1, 0, false}, {-1, 0, false}, {0, 1, false}};

}  // namespace

void AStarPlanner::Reset() {
  Planner::Reset();
  if (!IsSetUp()) return;  // Search reports it
  grid_[CellIndex(request_.startX, request_.startY)].node = nodes_.NextFree();
  Node* start = nodes_.Take();  // there is one: the pool holds at least one node, all free now
  start->x = request_.startX;
  start->y = request_.startY;
  start->g = 0;
  start->f = Key(start->x, start->y, 0);
  open_.File(start);
}

bool AStarPlanner::Search() {
  ++searchCount_;
  if (!IsSetUp()) return EndSearch(nullptr, false);
  const float diagonalFactor = request_.diagonalCost ? kDiagonalFactor : 1.0f;
  while (!open_.Empty()) {
    Node* node = open_.TakeFirst();
    if (IsGoal(*node)) {
      ++closedCount_;
      return EndSearch(node, true);
    }
    const Relaxed outcome = Expand(*node, diagonalFactor);
    // Counted as expanded even when the search stops, so that Clear gives it back.
    ++closedCount_;
    if (outcome == Relaxed::kOutOfRoom) return EndSearch(nullptr, false);
  }
  return EndSearch(nullptr, true);
}

bool AStarPlanner::EndSearch(Node* result, bool ended) {
  result_ = result;
  done_ = true;
  return ended;
}

AStarPlanner::Relaxed AStarPlanner::Expand(Node& node, float diagonalFactor) {
  const Step* step = request_.diagonalMoves ? std::begin(kAllSteps) : std::begin(kStraightSteps);
  const Step* end = request_.diagonalMoves ? std::end(kAllSteps) : std::end(kStraightSteps);
  for (; step != end; ++step) {
    const int32_t x = node.x + step->dx;
    const int32_t y = node.y + step->dy;
    if (!Contains(x, y)) continue;
    const int32_t cell = CellIndex(x, y);
    const float cellCost = grid_[cell].cost;
    if (cellCost == kBlocked) continue;
    const float stepCost = step->diagonal ? diagonalFactor * cellCost : cellCost;
    if (Relax(node, x, y, cell, stepCost) == Relaxed::kOutOfRoom) return Relaxed::kOutOfRoom;
  }
  return Relaxed::kDone;
}

// Offers cell (x, y) the path through `from`: a cheaper path reopens an expanded node or
// refiles an open one; an unseen cell gets a new node.
AStarPlanner::Relaxed AStarPlanner::Relax(Node& from, int32_t x, int32_t y, int32_t cell,
                                          float stepCost) {
  const float g = from.g + stepCost;
  int32_t& known = grid_[cell].node;
  if (known != kNoNode) {
    Node& node = nodes_.Taken(known);
    if (!(g < node.g)) return Relaxed::kDone;
    if (node.openSlot != Node::kNotOpen) {
      Improve(node, from, g);
      open_.Refile(&node);
      return Relaxed::kDone;
    }
    if (open_.Full()) return Relaxed::kOutOfRoom;
    --closedCount_;
    Improve(node, from, g);
    open_.File(&node);
    return Relaxed::kDone;
  }
  if (open_.Full()) return Relaxed::kOutOfRoom;
  const int32_t index = nodes_.NextFree();
  Node* fresh = nodes_.Take();
  if (fresh == nullptr) return Relaxed::kOutOfRoom;
  fresh->x = x;
  fresh->y = y;
  Improve(*fresh, from, g);
  known = index;
  open_.File(fresh);
  return Relaxed::kDone;
}

void AStarPlanner::Improve(Node& node, Node& parent, float g) {
  node.parent = &parent;
  node.g = g;
  node.f = Key(node.x, node.y, g);
}

float AStarPlanner::Key(int32_t x, int32_t y, float g) const {
  const int64_t distance = std::llabs(int64_t{request_.goalX} - x) +
                           std::llabs(int64_t{request_.goalY} - y);
  const float h = static_cast<float>(distance);
  const float pull = h - g;
  const float weighted = request_.weight * pull;
  const float f = g + weighted;
  return f;
}
