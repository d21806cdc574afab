#include "pathfind/open_heap.h"

#include <cstddef>
#include <new>

bool OpenHeap::Allocate(int32_t capacity) {
  Free();
  if (capacity < 0 || static_cast<uint64_t>(capacity) > PTRDIFF_MAX / sizeof(Entry)) return false;
  entries_.reset(new (std::nothrow) Entry[static_cast<size_t>(capacity)]);
  if (entries_ == nullptr) return false;
  capacity_ = capacity;
  return true;
}

void OpenHeap::Free() {
  entries_.reset();
  capacity_ = 0;
  Clear();
}

void OpenHeap::File(Node* node) {
  if (Full()) return;
  SiftUp(count_++, Entry{node->f, filed_++, node});
}

void OpenHeap::Refile(Node* node) {
  const int32_t slot = node->openSlot;
  const Entry entry{node->f, filed_++, node};
  // A lower key rises; an equal or higher one (refiled later than its equals) sinks.
  if (slot > 0 && Before(entry, entries_[(slot - 1) / 2])) {
    SiftUp(slot, entry);
  } else {
    SiftDown(slot, entry);
  }
}

Node* OpenHeap::TakeFirst() {
  if (count_ == 0) return nullptr;
  Node* first = entries_[0].node;
  first->openSlot = Node::kNotOpen;
  --count_;
  if (count_ > 0) SiftDown(0, entries_[count_]);
  return first;
}

// Moves the hole at `slot` up past every parent that `entry` comes before, then fills it.
void OpenHeap::SiftUp(int32_t slot, Entry entry) {
  while (slot > 0) {
    const int32_t parent = (slot - 1) / 2;
    if (!Before(entry, entries_[parent])) break;
    Place(slot, entries_[parent]);
    slot = parent;
  }
  Place(slot, entry);
}

// Moves the hole at `slot` down past every child that comes before `entry`, then fills it.
void OpenHeap::SiftDown(int32_t slot, Entry entry) {
  for (;;) {
    const int64_t left = 2 * int64_t{slot} + 1;
    if (left >= count_) break;
    int32_t child = static_cast<int32_t>(left);
    if (child + 1 < count_ && Before(entries_[child + 1], entries_[child])) ++child;
    if (!Before(entries_[child], entry)) break;
    Place(slot, entries_[child]);
    slot = child;
  }
  Place(slot, entry);
}
