#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// A double-ended queue of fixed capacity in a ring buffer. Kept sorted by key it is the open
// list of the search in its plainest form, the model that the planner's own faster containers
// are held to (the planner uses OpenHeap). Both ends take and give in constant time; an
// insertion or erasure inside copies the elements once into a spare buffer of the same size,
// in their new order, and swaps the two buffers, so nothing is ever moved in place and
// nothing is allocated after Allocate.
//
// Logical index i (0 = the front) lives at (head + i) modulo the capacity. Head equals tail
// both when the deque is empty and when it is full; the empty flag tells the two apart.
template <typename T>
class FixedDeque {
 public:
  FixedDeque() = default;
  FixedDeque(const FixedDeque&) = delete;
  FixedDeque& operator=(const FixedDeque&) = delete;
  virtual ~FixedDeque() = default;

  // Replaces both buffers by ones of `capacity` elements and empties the deque. False, with no
  // buffers and capacity 0, when they cannot be had or the capacity is negative.
  bool Allocate(int32_t capacity);

  // Frees both buffers; the deque is then empty with capacity 0.
  void Free();

  // Empties the deque, the buffers kept.
  void Clear() {
    head_ = 0;
    tail_ = 0;
    empty_ = true;
  }

  int32_t Capacity() const { return capacity_; }
  int32_t Head() const { return head_; }
  int32_t Tail() const { return tail_; }
  bool Empty() const { return empty_; }
  // A deque without buffers is full too: it has no room for anything.
  bool Full() const { return capacity_ == 0 || (!empty_ && head_ == tail_); }

  int32_t Count() const {
    if (empty_) return 0;
    if (head_ == tail_) return capacity_;
    return tail_ > head_ ? tail_ - head_ : tail_ - head_ + capacity_;
  }

  // Logical index 0 .. Count() - 1; not tested.
  T& operator[](int32_t index) { return buffer_[Physical(index)]; }
  const T& operator[](int32_t index) const { return buffer_[Physical(index)]; }

  // Adds at the back; a full deque ignores the push and gives false.
  bool PushBack(const T& element) {
    if (Full()) return false;
    buffer_[tail_] = element;
    tail_ = Forward(tail_);
    empty_ = false;
    return true;
  }

  // Takes the element at the back; an empty deque gives T().
  T PopBack() {
    if (empty_) return T();
    tail_ = Back(tail_);
    empty_ = head_ == tail_;
    return buffer_[tail_];
  }

  // Inserts at a logical index from 0 to Count(); false (nothing changed) for a full deque or
  // an index outside that range.
  bool InsertAt(int32_t index, const T& element);

  // Erases at a logical index from 0 to Count() - 1; false (nothing changed) for an empty
  // deque or an index outside that range.
  bool EraseAt(int32_t index);

 private:
  int32_t Forward(int32_t i) const { return i + 1 == capacity_ ? 0 : i + 1; }
  int32_t Back(int32_t i) const { return i == 0 ? capacity_ - 1 : i - 1; }
  int32_t Physical(int32_t index) const {
    const int64_t i = int64_t{head_} + index;
    return static_cast<int32_t>(i >= capacity_ ? i - capacity_ : i);
  }

  // Makes the first `count` elements of the spare buffer the deque's contents.
  void TakeSpare(int32_t count) {
    std::swap(buffer_, spare_);
    head_ = 0;
    tail_ = count == capacity_ ? 0 : count;
    empty_ = count == 0;
  }

  std::unique_ptr<T[]> buffer_;
  std::unique_ptr<T[]> spare_;  // same size, the target of rebuilding
  int32_t capacity_ = 0;
  int32_t head_ = 0;
  int32_t tail_ = 0;  // one past the last element, modulo the capacity
  bool empty_ = true;
};

template <typename T>
bool FixedDeque<T>::Allocate(int32_t capacity) {
  Free();
  if (capacity < 0 || static_cast<uint64_t>(capacity) > PTRDIFF_MAX / sizeof(T)) return false;
  buffer_.reset(new (std::nothrow) T[static_cast<size_t>(capacity)]);
  spare_.reset(new (std::nothrow) T[static_cast<size_t>(capacity)]);
  if (buffer_ == nullptr || spare_ == nullptr) {
    Free();
    return false;
  }
  capacity_ = capacity;
  return true;
}

template <typename T>
void FixedDeque<T>::Free() {
  buffer_.reset();
  spare_.reset();
  capacity_ = 0;
  Clear();
}

template <typename T>
bool FixedDeque<T>::InsertAt(int32_t index, const T& element) {
  const int32_t count = Count();
  if (Full() || index < 0 || index > count) return false;
  if (index == count) return PushBack(element);
  if (index == 0) {
    head_ = Back(head_);
    buffer_[head_] = element;
    empty_ = false;
    return true;
  }
  int32_t out = 0;
  for (int32_t i = 0; i < index; ++i) spare_[out++] = (*this)[i];
  spare_[out++] = element;
  for (int32_t i = index; i < count; ++i) spare_[out++] = (*this)[i];
  TakeSpare(out);
  return true;
}

template <typename T>
bool FixedDeque<T>::EraseAt(int32_t index) {
  const int32_t count = Count();
  if (empty_ || index < 0 || index >= count) return false;
  if (index == count - 1) {
    PopBack();
    return true;
  }
  if (index == 0) {
    head_ = Forward(head_);
    empty_ = head_ == tail_;
    return true;
  }
  int32_t out = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (i != index) spare_[out++] = (*this)[i];
  }
  TakeSpare(out);
  return true;
}
