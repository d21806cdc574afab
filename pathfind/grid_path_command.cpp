#include "pathfind/grid_path_command.h"

#include <cstdint>

#include "pathfind/astar_planner.h"
#include "runtime/number_convert.h"

namespace {

float PathWeight(double weight) {
  if (!(weight < 1)) return 1;
  if (weight < 0) return 0;
  return static_cast<float>(weight);
}

PlannerRequest GridRequest(const BasicArray<double>& map, double weight, double startX,
                           double startY, double goalX, double goalY) {
  PlannerRequest request;
  request.startX = NumberToInt32(startX);
  request.startY = NumberToInt32(startY);
  request.goalX = NumberToInt32(goalX);
  request.goalY = NumberToInt32(goalY);
  request.diagonalCost = true;
  request.diagonalMoves = false;
  request.nodePoolSize = 0;  // one node per cell: a search never needs more
  request.openListCapacity = 0;
  request.weight = PathWeight(weight);
  request.width = map.Shape().size0;
  request.height = map.Shape().size1;
  request.map = map.Data();
  return request;
}

// Writes the cells from the start (row 0) to the goal (row n - 1) into path, sized (n, 2).
// False, with path as it was, when path cannot have the room.
bool WritePath(const Node& goal, int32_t length, BasicArray<double>& path) {
  if (!path.TryDim(length, 2)) return false;
  int32_t row = length;
  for (const Node* n = &goal; n != nullptr; n = n->parent) {
    --row;
    path.At(row, 0) = n->x;
    path.At(row, 1) = n->y;
  }
  return true;
}

}  // namespace

double CmdPlanGridPath(const BasicArray<double>& map, BasicArray<double>& path, double weight,
                       double startX, double startY, double goalX, double goalY) {
  AStarPlanner planner;
  if (!planner.Setup(GridRequest(map, weight, startX, startY, goalX, goalY))) return 0;
  planner.Reset();
  planner.Search();
  const Node* goal = planner.Result();
  if (goal == nullptr) {
    path.Dim(0);
    return 0;
  }
  // A path that the array has no room for is a search that failed, as when the planner has no
  // room: the program goes on.
  const int32_t length = planner.PathLength();
  const bool written = WritePath(*goal, length, path);
  planner.Clear();
  return written ? length : 0;
}
