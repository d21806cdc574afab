#pragma once

#include <cstdint>
#include <memory>

#include "pathfind/node.h"

// The planner's open list: the nodes waiting to be expanded, as a binary heap of fixed
// capacity. The first node is the one of the lowest key f and, among equal keys, the one filed
// first; filing a node again (after its key changed) counts as filing it anew. That is the
// order of a list kept sorted by key with each node filed in front of its equals, without the
// list's cost: filing and taking are logarithmic, and a node knows its own place, so finding
// it costs nothing.
//
// Nothing is allocated after Allocate.
class OpenHeap {
 public:
  OpenHeap() = default;
  OpenHeap(const OpenHeap&) = delete;
  OpenHeap& operator=(const OpenHeap&) = delete;

  // Replaces the storage by room for `capacity` nodes and empties the heap. False, with no
  // room at all, when the storage cannot be had or the capacity is negative.
  bool Allocate(int32_t capacity);
  void Free();
  // Empties the heap, the storage kept; the nodes it held are left as they are.
  void Clear() {
    count_ = 0;
    filed_ = 0;
  }

  int32_t Capacity() const { return capacity_; }
  int32_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ == capacity_; }

  // Files a node that is not in the heap, by its f; a full heap ignores it.
  void File(Node* node);
  // Files a node that is in the heap again, after its f changed.
  void Refile(Node* node);
  // Takes the first node out; null when the heap is empty.
  Node* TakeFirst();

 private:
  struct Entry {
    float f;
    uint64_t filed;  // filing order, the tie-break between equal keys
    Node* node;
  };

  static bool Before(const Entry& a, const Entry& b) {
    return a.f < b.f || (a.f == b.f && a.filed < b.filed);
  }
  void Place(int32_t slot, const Entry& entry) {
    entries_[slot] = entry;
    entry.node->openSlot = slot;
  }
  void SiftUp(int32_t slot, Entry entry);
  void SiftDown(int32_t slot, Entry entry);

  std::unique_ptr<Entry[]> entries_;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  uint64_t filed_ = 0;
};
