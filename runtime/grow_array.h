#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

// The engine's growable array: an owning array of constructed elements with a count, a
// capacity and a two-value growth rule. Every user relies on that rule for when storage moves:
// growth happens as soon as the needed count is not below the capacity, so the append that
// fills the last free element reallocates first (to the same size when the first capacity is
// enough). Element access does not test the index.
template <typename T>
class GrowArray {
 public:
  static constexpr int kDefaultGrowStep = 128;
  static constexpr int kDefaultFirstCapacity = 512;

  GrowArray() = default;
  GrowArray(int growStep, int firstCapacity) : growStep_(growStep), firstCapacity_(firstCapacity) {}

  GrowArray(const GrowArray& other)
      : growStep_(other.growStep_), firstCapacity_(other.firstCapacity_) {
    CopyElementsFrom(other);
  }

  GrowArray(GrowArray&& other) noexcept { TakeStorageOf(other); }

  // Copies the elements with their own copy operation; this array keeps its growth values.
  GrowArray& operator=(const GrowArray& other) {
    if (this != &other) {
      count_ = 0;
      CopyElementsFrom(other);
    }
    return *this;
  }

  GrowArray& operator=(GrowArray&& other) noexcept {
    if (this != &other) {
      Free();
      TakeStorageOf(other);
    }
    return *this;
  }

  ~GrowArray() { delete[] data_; }

  // The growth values take effect at the next growth; storage in use is not touched.
  void SetGrowth(int growStep, int firstCapacity) {
    growStep_ = growStep;
    firstCapacity_ = firstCapacity;
  }

  // Adds a copy of element at index Count(). The element may be one of this array's own.
  void Append(const T& element) {
    const int64_t needed = int64_t{count_} + 1;
    if (needed >= capacity_) {
      Reallocate(CapacityFor(needed), &element);
    } else {
      data_[count_] = element;
    }
    ++count_;
  }

  // Makes the capacity large enough for n elements; Count() is unchanged.
  void Reserve(int n) {
    if (n >= capacity_) Reallocate(CapacityFor(n), nullptr);
  }

  // Empties the array and keeps its storage for refilling.
  void Clear() { count_ = 0; }

  // Empties the array and frees its storage.
  void Free() {
    delete[] data_;
    data_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

  // For owners that fill reserved storage directly: n must not exceed Capacity().
  void SetCount(int n) { count_ = n; }

  T& operator[](int i) { return data_[i]; }
  const T& operator[](int i) const { return data_[i]; }

  T* Data() { return data_; }
  const T* Data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + count_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  int GrowStep() const { return growStep_; }
  int FirstCapacity() const { return firstCapacity_; }

  // The capacity that growth to room for `needed` elements allocates: the first capacity when
  // that is enough, else the next multiple of the step above `needed`. Computed in 64 bits; a
  // result beyond the 32-bit count is an allocation failure rather than a wrapped size.
  static int GrowthCapacity(int64_t needed, int growStep, int firstCapacity) {
    if (firstCapacity >= needed) return firstCapacity;
    const int64_t step = std::max(growStep, 1);
    const int64_t capacity = step * (needed / step + 1);
    if (capacity > INT32_MAX) throw std::bad_alloc();
    return static_cast<int>(capacity);
  }

 private:
  int CapacityFor(int64_t needed) const { return GrowthCapacity(needed, growStep_, firstCapacity_); }

  // Moves the elements in use into new storage of newCapacity elements (records are copied;
  // elements that own resources hand them over), then frees the old storage. When `appended`
  // is given it is copied to index Count() before the old storage goes, so an element of this
  // array can be appended to it.
  void Reallocate(int newCapacity, const T* appended) {
    T* fresh = new T[static_cast<size_t>(newCapacity)];
    if (appended != nullptr) fresh[count_] = *appended;  // before its source may be moved from
    for (int i = 0; i < count_; ++i) fresh[i] = std::move(data_[i]);
    delete[] data_;
    data_ = fresh;
    capacity_ = newCapacity;
  }

  void CopyElementsFrom(const GrowArray& other) {
    if (other.count_ > 0) Reserve(other.count_);
    std::copy(other.begin(), other.end(), data_);
    count_ = other.count_;
  }

  void TakeStorageOf(GrowArray& other) {
    data_ = std::exchange(other.data_, nullptr);
    count_ = std::exchange(other.count_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    growStep_ = other.growStep_;
    firstCapacity_ = other.firstCapacity_;
  }

  T* data_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
  int growStep_ = kDefaultGrowStep;
  int firstCapacity_ = kDefaultFirstCapacity;
};
