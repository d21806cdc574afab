/*
 * Allocates the factory's single raw block of nodes, freeing the old block first, so a failed
 * request leaves the factory empty.
 */
#include "pathfind/node_factory.h"

#include <cstddef>
#include <cstdint>
#include <new>

bool NodeFactory::Reset(int32_t count) {
  if (count <= 0) return false;
  nodes_.reset();
  count_ = 0;
  nextFree_ = 0;
  // Refuses a count whose byte size would overflow.
  if (static_cast<uint64_t>(count) > PTRDIFF_MAX / sizeof(Node)) return false;
  nodes_.reset(static_cast<Node*>(
      ::operator new(static_cast<size_t>(count) * sizeof(Node), std::nothrow)));
  if (nodes_ == nullptr) return false;
  count_ = count;
  return true;
}
