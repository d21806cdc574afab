#pragma once

#include <cstdint>

// One search node: a grid cell the planner has reached, with the cost of the best known path
// to it and its place in the planner's containers.
struct Node {
  static constexpr int32_t kNotOpen = -1;

  Node* parent = nullptr;  // the node this one was reached from; null for the start
  int32_t x = 0;
  int32_t y = 0;
  float f = 0;  // ordering key of the open list
  float g = 0;  // cost of the best known path from the start
  Node* next = nullptr;  // next node in the same hash bucket
  int32_t openSlot = kNotOpen;  // place in the open heap; kNotOpen once taken out of it
};
