#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "pathfind/planner.h"

// A request for a search on the given map: a random start and a different random goal.
inline PlannerRequest RandomGridRequest(std::mt19937& random, int32_t width, int32_t height,
                                        const std::vector<double>& map) {
  PlannerRequest request;
  request.width = width;
  request.height = height;
  request.map = map.data();
  request.startX = random() % width;
  request.startY = random() % height;
  do {
    request.goalX = random() % width;
    request.goalY = random() % height;
  } while (request.goalX == request.startX && request.goalY == request.startY);
  return request;
}
