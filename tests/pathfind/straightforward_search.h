#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "pathfind/planner.h"

// What a search found, and how far it went.
struct SearchOutcome {
  bool ended = false;
  std::vector<std::pair<int32_t, int32_t>> path;  // start to goal; empty without a result
  float cost = -1;
  int32_t visited = 0;  // nodes expanded
  int32_t open = 0;     // nodes still waiting when the search stopped
};

// The planner's search done the most direct way, as the model the planner is held to: the
// open list a deque kept sorted from the highest key to the lowest (a binary search, then an
// insertion in front of the nodes of equal key, taken from the back), a node in it found by a
// scan from the back; the closed set a hash table of 256 buckets. Slow and plainly right.
// Searches the request of a set-up planner, over its cell costs.
SearchOutcome StraightforwardSearch(const Planner& setUp);

// The same outcome read from a planner that has searched.
SearchOutcome OutcomeOf(const Planner& searched, bool ended);
