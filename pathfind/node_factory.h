#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "pathfind/node.h"

// All the nodes of a search, made before it starts: taking a node and giving nodes back are
// index changes, so a search allocates nothing. Nodes are handed out from index 0 up; the
// planner gives back as many as it finds in its containers, and the next search reuses them
// from index 0.
class NodeFactory {
 public:
  NodeFactory() = default;
  NodeFactory(const NodeFactory&) = delete;
  NodeFactory& operator=(const NodeFactory&) = delete;
  virtual ~NodeFactory() = default;

  // Replaces the nodes held by `count` fresh ones and starts handing out from the first.
  // A count of 0 or below changes nothing and gives false; so does a count whose storage
  // cannot be had, after the old nodes are gone.
  bool Reset(int32_t count);

  // The next free node, blank, or null when every node is taken.
  Node* Take() {
    if (nextFree_ >= count_) return nullptr;
    return new (nodes_.get() + nextFree_++) Node();
  }

  // Gives one taken node back (never below none taken).
  void GiveBack() {
    if (nextFree_ > 0) --nextFree_;
  }

  int32_t Count() const { return count_; }
  int32_t NextFree() const { return nextFree_; }
  // The i-th node handed out, i from 0 to NextFree() - 1.
  Node& Taken(int32_t i) const { return nodes_.get()[i]; }

 private:
  static_assert(std::is_trivially_destructible_v<Node>, "the block is freed without them");
  struct FreeBlock {
    void operator()(Node* nodes) const { ::operator delete(nodes); }
  };

  // One block for all nodes: they are only ever created and destroyed together, and a pool
  // that cannot be had is then refused as a whole. A node is made in its place when it is
  // taken, so the pool costs nothing until a search reaches it.
  std::unique_ptr<Node, FreeBlock> nodes_;
  int32_t count_ = 0;
  int32_t nextFree_ = 0;
};
