#pragma once

#include <cstdint>
#include <memory>

#include "pathfind/node.h"
#include "pathfind/node_factory.h"

// A closed set: nodes by cell, in 2^bits buckets of singly linked chains through Node::next.
// It is the closed set of the search in its plainest form, the model that the planner is held
// to (the planner finds a cell's node through a table of one entry per cell). The bucket takes the low bits of both coordinates directly, so neighbouring
// cells fall into different buckets. The table links nodes but does not own them.
class NodeHashTable {
 public:
  static constexpr int32_t kMaxBits = 24;

  NodeHashTable();
  // Copies share the nodes: only the bucket heads are copied.
  NodeHashTable(const NodeHashTable& other);
  NodeHashTable& operator=(const NodeHashTable& other);
  virtual ~NodeHashTable() = default;

  // Empties the table into 2^bits buckets: bits above 24 count as 24, odd ones are lowered by
  // one (the two coordinates get half each) and negative ones count as 0. False, with the
  // table unchanged, when the buckets cannot be had.
  bool Resize(int32_t bits);

  int32_t Bits() const { return bits_; }
  int32_t BucketCount() const { return int32_t{1} << bits_; }

  // The low bits/2 bits of x, then the low bits/2 bits of y.
  int32_t BucketOf(int32_t x, int32_t y) const {
    const int32_t half = bits_ / 2;
    const int32_t mask = (int32_t{1} << half) - 1;
    return (x & mask) | ((y & mask) << half);
  }

  // Puts the node at the head of its bucket's chain; false for null or a node already there.
  bool Insert(Node* node);

  // The number of nodes in all chains.
  int32_t Count() const;

  // Empties every bucket.
  void Clear();
  // Empties every bucket, giving one node back to the factory for each node held.
  void Clear(NodeFactory& factory);

  // Walks the table bucket by bucket, each chain from its head, and finds and unlinks nodes.
  // It stands at one node (or at none) and keeps the link that points at it.
  class Iterator {
   public:
    explicit Iterator(NodeHashTable& table) : table_(&table) {}

    // The first node in bucket order, or null for an empty table.
    Node* First() { return StandAtFirstFrom(0); }
    // The node after the current one (after the start, the first), or null past the last.
    Node* Next();
    // Stands at the node of cell (x, y) in its bucket and returns it, or null when there is
    // none (the iterator then stands at the end of that bucket's chain).
    Node* Find(int32_t x, int32_t y);
    // Takes the current node out of its chain and returns it; the iterator does not move on,
    // so Next() then gives the node that followed it.
    Node* Unlink();
    // Takes the current node out and returns the one that followed it.
    Node* EraseAndNext() {
      Unlink();
      return Next();
    }

    Node* Current() const { return node_; }

   private:
    Node* StandAtFirstFrom(int32_t bucket);

    NodeHashTable* table_;
    int32_t bucket_ = -1;
    Node* node_ = nullptr;
    Node** link_ = nullptr;  // the head or the next field that points at node_
  };

 private:
  std::unique_ptr<Node*[]> heads_;
  int32_t bits_ = 0;
};
