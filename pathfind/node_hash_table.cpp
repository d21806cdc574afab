/*
 * Implements the bucket table and its iterator. Resize swaps in a fresh heads array, and Insert
 * pushes onto a chain's head. The iterator edits chains through link_, the head or next field that
 * points at the current node, so unlinking never needs the previous node.
 */
#include "pathfind/node_hash_table.h"

#include <algorithm>
#include <new>
#include <utility>

// Starts with one empty bucket and bits_ 0, so BucketOf's mask is 0, every cell maps to bucket 0,
// and lookups work before any Resize.
NodeHashTable::NodeHashTable() : heads_(new Node*[1]()) {}

NodeHashTable::NodeHashTable(const NodeHashTable& other)
    : heads_(new Node*[other.BucketCount()]), bits_(other.bits_) {
  std::copy(other.heads_.get(), other.heads_.get() + other.BucketCount(), heads_.get());
}

NodeHashTable& NodeHashTable::operator=(const NodeHashTable& other) {
  if (this != &other) {
    NodeHashTable copy(other);
    heads_ = std::move(copy.heads_);
    bits_ = copy.bits_;
  }
  return *this;
}

bool NodeHashTable::Resize(int32_t bits) {
  // For example, 7 stays 7 after the clamp and the mask lowers it to 6, giving 64 buckets with 3
  // bits per coordinate; 30 becomes 24.
  bits = std::clamp(bits, int32_t{0}, kMaxBits) & ~int32_t{1};
  Node** heads = new (std::nothrow) Node*[size_t{1} << bits]();
  if (heads == nullptr) return false;
  // The old heads go only once the new array exists, so a failed allocation leaves the table as it
  // was.
  heads_.reset(heads);
  bits_ = bits;
  return true;
}

bool NodeHashTable::Insert(Node* node) {
  if (node == nullptr) return false;
  Node*& head = heads_[BucketOf(node->x, node->y)];
  for (const Node* n = head; n != nullptr; n = n->next) {
    if (n == node) return false;
  }
  node->next = head;
  head = node;
  return true;
}

int32_t NodeHashTable::Count() const {
  int32_t count = 0;
  for (int32_t b = 0; b < BucketCount(); ++b) {
    for (const Node* n = heads_[b]; n != nullptr; n = n->next) ++count;
  }
  return count;
}

void NodeHashTable::Clear() { std::fill(heads_.get(), heads_.get() + BucketCount(), nullptr); }

void NodeHashTable::Clear(NodeFactory& factory) {
  for (int32_t b = 0; b < BucketCount(); ++b) {
    // One GiveBack per chained node: the factory only lowers its free index, so no node is passed.
    for (const Node* n = heads_[b]; n != nullptr; n = n->next) factory.GiveBack();
    heads_[b] = nullptr;
  }
}

Node* NodeHashTable::Iterator::Next() {
  if (link_ == nullptr) return StandAtFirstFrom(bucket_ + 1);
  // After Unlink, node_ is null and link_ already points at the follower, so the link moves on
  // only while a node is current.
  if (node_ != nullptr) link_ = &node_->next;
  node_ = *link_;
  return node_ != nullptr ? node_ : StandAtFirstFrom(bucket_ + 1);
}

Node* NodeHashTable::Iterator::Find(int32_t x, int32_t y) {
  bucket_ = table_->BucketOf(x, y);
  link_ = &table_->heads_[bucket_];
  while (*link_ != nullptr && ((*link_)->x != x || (*link_)->y != y)) link_ = &(*link_)->next;
  node_ = *link_;
  return node_;
}

Node* NodeHashTable::Iterator::Unlink() {
  Node* node = node_;
  if (node == nullptr) return nullptr;
  *link_ = node->next;
  node->next = nullptr;
  node_ = nullptr;
  return node;
}

Node* NodeHashTable::Iterator::StandAtFirstFrom(int32_t bucket) {
  for (bucket_ = bucket; bucket_ < table_->BucketCount(); ++bucket_) {
    if (table_->heads_[bucket_] != nullptr) {
      link_ = &table_->heads_[bucket_];
      node_ = *link_;
      return node_;
    }
  }
  link_ = nullptr;
  node_ = nullptr;
  return nullptr;
}
