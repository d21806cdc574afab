#include "pathfind/astar_planner.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Step {
  int32_t dx;
  int32_t dy;
  bool diagonal;
};

// The neighbours in the order they are tried; y grows downwards, so the straight ones come
// up, right, left, down. Ties in the open list go to the node filed first, so this order
// decides between routes of equal cost.
constexpr Step kSteps[] = {
    {-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
    {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true},
};

}  // namespace

void AStarPlanner::Reset() {
  Planner::Reset();
  if (!IsSetUp()) return;  // Search reports it
  Node* start = nodes_.Take();  // there is one: the pool holds at least one node, all free now
  start->x = request_.startX;
  start->y = request_.startY;
  start->g = 0;
  start->f = Key(start->x, start->y, 0);
  open_.PushBack(start);
}

bool AStarPlanner::Search() {
  ++searchCount_;
  if (!IsSetUp()) return EndSearch(nullptr, false);
  const float diagonalFactor = request_.diagonalCost ? kDiagonalFactor : 1.0f;
  while (!open_.Empty()) {
    Node* node = open_.PopBack();
    if (IsGoal(*node)) {
      closed_.Insert(node);
      return EndSearch(node, true);
    }
    const Relaxed outcome = Expand(*node, diagonalFactor);
    // Filed as expanded even when the search stops, so that Clear finds and returns it.
    closed_.Insert(node);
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
  for (const Step& step : kSteps) {
    if (step.diagonal && !request_.diagonalMoves) continue;
    const int32_t x = node.x + step.dx;
    const int32_t y = node.y + step.dy;
    if (!Contains(x, y)) continue;
    const float cellCost = CellCost(x, y);
    if (cellCost == kBlocked) continue;
    const float stepCost = step.diagonal ? diagonalFactor * cellCost : cellCost;
    if (Relax(node, x, y, stepCost) == Relaxed::kOutOfRoom) return Relaxed::kOutOfRoom;
  }
  return Relaxed::kDone;
}

// Offers cell (x, y) the path through `from`: a cheaper path reopens an expanded node or
// refiles an open one; an unseen cell gets a new node.
AStarPlanner::Relaxed AStarPlanner::Relax(Node& from, int32_t x, int32_t y, float stepCost) {
  const float g = from.g + stepCost;
  NodeHashTable::Iterator closed(closed_);
  if (Node* expanded = closed.Find(x, y)) {
    if (!(g < expanded->g)) return Relaxed::kDone;
    if (open_.Full()) return Relaxed::kOutOfRoom;
    closed.Unlink();
    Reopen(*expanded, from, g);
    return Relaxed::kDone;
  }
  const int32_t index = FindOpen(x, y);
  if (index >= 0) {
    Node& waiting = *open_[index];
    if (!(g < waiting.g)) return Relaxed::kDone;
    open_.EraseAt(index);
    Reopen(waiting, from, g);
    return Relaxed::kDone;
  }
  if (open_.Full()) return Relaxed::kOutOfRoom;
  Node* fresh = nodes_.Take();
  if (fresh == nullptr) return Relaxed::kOutOfRoom;
  fresh->x = x;
  fresh->y = y;
  Reopen(*fresh, from, g);
  return Relaxed::kDone;
}

void AStarPlanner::Reopen(Node& node, Node& parent, float g) {
  node.parent = &parent;
  node.g = g;
  node.f = Key(node.x, node.y, g);
  InsertOpen(node);
}

// The open list runs from the highest key at the front to the lowest at the back. A node goes
// in front of the nodes of equal key, so that of equal keys the oldest is popped first.
void AStarPlanner::InsertOpen(Node& node) {
  int32_t low = 0;
  int32_t high = open_.Count();
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    if (node.f < open_[mid]->f) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  open_.InsertAt(low, &node);
}

int32_t AStarPlanner::FindOpen(int32_t x, int32_t y) const {
  for (int32_t i = open_.Count() - 1; i >= 0; --i) {
    const Node* node = open_[i];
    if (node->x == x && node->y == y) return i;
  }
  return -1;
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
