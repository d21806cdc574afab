/*
 * Serves as the reference search the planner is checked against: a best-first search over the
 * planner's cell costs, with its own node pool, sorted open list and hash-table closed set. Run
 * seeds the open list with the start, Loop pops the lowest key and expands it through Relax and
 * Reopen, and the result's parent chain becomes the path. OutcomeOf reads the same fields from the
 * planner under test so the two outcomes can be compared.
 */
#include "straightforward_search.h"

#include <cstdlib>

#include "pathfind/astar_planner.h"
#include "pathfind/fixed_deque.h"
#include "pathfind/node_factory.h"
#include "pathfind/node_hash_table.h"

namespace {

struct Step {
  int32_t dx;
  int32_t dy;
  bool diagonal;
};

// Eight neighbours; the diagonal flag lets Expand skip them when diagonal moves are off and scale
// their cost.
constexpr Step kSteps[] = {
    {-1, -1, true}, {0, -1, false}, {1, -1, true}, {1, 0, false},
    {-1, 0, false}, {-1, 1, true},  {0, 1, false}, {1, 1, true},
};

class Search {
 public:
  explicit Search(const Planner& setUp) : planner_(setUp), r_(setUp.Request()) {
    const int32_t cells = r_.width * r_.height;
    // A size of 0 in the request means one node or open slot per grid cell.
    nodes_.Reset(r_.nodePoolSize != 0 ? r_.nodePoolSize : cells);
    open_.Allocate(r_.openListCapacity != 0 ? r_.openListCapacity : cells);
    closed_.Resize(8);
  }

  SearchOutcome Run() {
    Node* start = nodes_.Take();
    start->x = r_.startX;
    start->y = r_.startY;
    start->f = Key(start->x, start->y, 0);
    open_.PushBack(start);
    SearchOutcome outcome;
    outcome.ended = Loop();
    outcome.visited = closed_.Count();
    outcome.open = open_.Count();
    for (const Node* n = result_; n != nullptr; n = n->parent) {
      outcome.path.insert(outcome.path.begin(), {n->x, n->y});
    }
    if (result_ != nullptr) outcome.cost = result_->g;
    return outcome;
  }

 private:
  bool Loop() {
    const float factor = r_.diagonalCost ? AStarPlanner::kDiagonalFactor : 1.0f;
    while (!open_.Empty()) {
      Node* node = open_.PopBack();
      // The goal is tested when popped, not when generated, and is filed as closed so it counts
      // among the visited nodes.
      if (node->x == r_.goalX && node->y == r_.goalY) {
        closed_.Insert(node);
        result_ = node;
        return true;
      }
      const bool room = Expand(*node, factor);
      closed_.Insert(node);
      // Running out of open slots or pool nodes ends the search unfinished; an empty open list
      // ends it finished with no result.
      if (!room) return false;
    }
    return true;
  }

  bool Expand(Node& node, float factor) {
    for (const Step& step : kSteps) {
      if (step.diagonal && !r_.diagonalMoves) continue;
      const int32_t x = node.x + step.dx, y = node.y + step.dy;
      if (!IsInsideGrid(r_, x, y)) continue;
      const float cost = planner_.CellCost(x, y);
      if (cost == Planner::kBlocked) continue;
      // A diagonal step costs the target cell's cost times the diagonal factor when diagonal cost
      // is on.
      if (!Relax(node, x, y, step.diagonal ? factor * cost : cost)) return false;
    }
    return true;
  }

  bool Relax(Node& from, int32_t x, int32_t y, float stepCost) {
    const float g = from.g + stepCost;
    NodeHashTable::Iterator closed(closed_);
    if (Node* expanded = closed.Find(x, y)) {
      // The negated test also takes a NaN cost as no improvement. A closed node reached more
      // cheaply goes back to the open list, but only if it has room.
      if (!(g < expanded->g)) return true;
      if (open_.Full()) return false;
      closed.Unlink();
      Reopen(*expanded, from, g);
      return true;
    }
    // Scanning from the back meets the lowest keys first; an improved waiting node is taken out
    // and put back at its new key.
    for (int32_t i = open_.Count() - 1; i >= 0; --i) {
      Node* waiting = open_[i];
      if (waiting->x != x || waiting->y != y) continue;
      if (!(g < waiting->g)) return true;
      open_.EraseAt(i);
      Reopen(*waiting, from, g);
      return true;
    }
    // Room is checked before a node is taken, so a full open list never spends a pool node.
    if (open_.Full()) return false;
    Node* fresh = nodes_.Take();
    if (fresh == nullptr) return false;
    fresh->x = x;
    fresh->y = y;
    Reopen(*fresh, from, g);
    return true;
  }

  void Reopen(Node& node, Node& parent, float g) {
    node.parent = &parent;
    node.g = g;
    node.f = Key(node.x, node.y, g);
    int32_t low = 0, high = open_.Count();
    while (low < high) {
      const int32_t mid = low + (high - low) / 2;
      // Finds the first slot whose key is not above the node's, so it goes in front of equal keys
      // and those already waiting pop first: keys [9, 5, 5, 2] and a new 5 give slot 1, then [9,
      // 5new, 5, 5, 2].
      if (node.f < open_[mid]->f) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    open_.InsertAt(low, &node);
  }

  float Key(int32_t x, int32_t y, float g) const {
    // Manhattan distance in 64 bits, so the difference of two int32_t coordinates cannot overflow.
    const float h = static_cast<float>(std::llabs(int64_t{r_.goalX} - x) +
                                       std::llabs(int64_t{r_.goalY} - y));
    const float pull = h - g;
    const float weighted = r_.weight * pull;
    // g + w(h - g) blends the two: weight 1 orders by h alone, 0 by g alone; g 3, h 5, weight 0.25
    // gives 3.5.
    return g + weighted;
  }

  // References to the planner and its request, so a Search must not outlive the planner;
  // StraightforwardSearch builds and runs one in a single expression.
  const Planner& planner_;
  const PlannerRequest& r_;
  NodeFactory nodes_;
  FixedDeque<Node*> open_;
  NodeHashTable closed_;
  Node* result_ = nullptr;
};

}  // namespace

SearchOutcome StraightforwardSearch(const Planner& setUp) { return Search(setUp).Run(); }

SearchOutcome OutcomeOf(const Planner& searched, bool ended) {
  SearchOutcome outcome;
  outcome.ended = ended;
  for (const Node* n = searched.Result(); n != nullptr; n = n->parent) {
    outcome.path.insert(outcome.path.begin(), {n->x, n->y});
  }
  outcome.cost = searched.PathCost();
  outcome.visited = searched.VisitedCount();
  outcome.open = searched.OpenCount();
  return outcome;
}
