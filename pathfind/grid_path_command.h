#pragma once

#include "runtime/basic_array.h"

// Finds a path on the map map(x, y) (width its first dimension, height its second; each
// element the cost of entering the cell, 0 or less a wall) from the start cell to the goal
// cell with straight moves only. On success the path array becomes (n, 2) with path(i, 0)
// and path(i, 1) the x and y of the i-th cell, the start first, and n is returned.
// Gives 0 and leaves the path array as it was for a start or goal outside the map, a start
// equal to the goal, a map of one dimension or one without a positive value, and when the
// search's memory cannot be had; gives 0 and empties the path array when the goal cannot be
// reached. Coordinates are truncated toward zero; a weight of 1 or more (or not a number)
// means 1, below 0 means 0.
double CmdPlanGridPath(const BasicArray<double>& map, BasicArray<double>& path, double weight,
                       double startX, double startY, double goalX, double goalY);
