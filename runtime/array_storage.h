#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "runtime/basic_string.h"

// Element storage of the dialect's arrays. Capacities grow in steps (8 numbers, 64 strings or
// bytes): a shape of n elements takes n / step x step + step. Storage is replaced only when a
// larger one is needed (or forced by the caller), so later dimensionings that fit reuse it.
// Replace leaves `data` null when no storage could be obtained; the array reports that.
// TryReplace gets the new storage before it lets the old go, and keeps the old when it cannot.

// The most elements any array may hold: the capacity is a 32-bit count, and its bytes must
// fit the address space.
template <typename T>
constexpr int64_t MaxArrayCapacity() {
  return std::min<int64_t>(INT32_MAX, PTRDIFF_MAX / static_cast<int64_t>(sizeof(T)));
}

inline int64_t SteppedCapacity(int64_t count, int64_t step) { return count / step * step + step; }

// Numbers: up to 16 live inside the array value itself, so small arrays need no heap memory.
class NumberArrayStorage {
 public:
  static constexpr int64_t kCapacityStep = 8;
  static constexpr int kInlineCapacity = 16;
  static constexpr int64_t kMaxCapacity = MaxArrayCapacity<double>();

  NumberArrayStorage() = default;
  NumberArrayStorage(const NumberArrayStorage&) = delete;
  NumberArrayStorage& operator=(const NumberArrayStorage&) = delete;
  ~NumberArrayStorage() { FreeHeapBlock(); }

  void Replace(int newCapacity) {
    FreeHeapBlock();
    data = newCapacity <= kInlineCapacity ? inlineBuffer : new (std::nothrow) double[newCapacity];
    capacity = newCapacity;
  }

  bool TryReplace(int newCapacity) {
    if (newCapacity <= kInlineCapacity) {
      Replace(newCapacity);
      return true;
    }
    double* block = new (std::nothrow) double[newCapacity];
    if (block == nullptr) return false;
    FreeHeapBlock();
    data = block;
    capacity = newCapacity;
    return true;
  }

  // Every element of the storage becomes 0, also beyond the new shape.
  void Clear(int /*newCapacity*/, bool /*fresh*/) { std::fill(data, data + capacity, 0.0); }

  bool UsesInlineBuffer() const { return data == inlineBuffer; }

  // Takes over other's heap block (other must not use its inline buffer), freeing our own.
  void TakeOver(NumberArrayStorage& other) {
    FreeHeapBlock();
    data = std::exchange(other.data, nullptr);
    capacity = std::exchange(other.capacity, 0);
  }

  double* data = nullptr;
  double inlineBuffer[kInlineCapacity];
  int32_t capacity = 0;

 private:
  void FreeHeapBlock() {
    if (!UsesInlineBuffer()) delete[] data;
    data = nullptr;
  }
};

// Strings and bytes: a heap block of constructed elements.
template <typename T>
class HeapArrayStorage {
 public:
  static constexpr int64_t kCapacityStep = 64;
  static constexpr int64_t kMaxCapacity = MaxArrayCapacity<T>();

  HeapArrayStorage() = default;
  HeapArrayStorage(const HeapArrayStorage&) = delete;
  HeapArrayStorage& operator=(const HeapArrayStorage&) = delete;
  ~HeapArrayStorage() { delete[] data; }

  // The old elements are destroyed (the last first) and the new ones start empty: strings
  // without buffers, bytes 0.
  void Replace(int newCapacity) {
    delete[] data;
    data = new (std::nothrow) T[newCapacity];
    capacity = newCapacity;
  }

  bool TryReplace(int newCapacity) {
    T* block = new (std::nothrow) T[newCapacity];
    if (block == nullptr) return false;
    delete[] data;
    data = block;
    capacity = newCapacity;
    return true;
  }

  // The first newCapacity elements become empty. Fresh strings already are; kept strings are
  // assigned the empty string and so keep (or receive) a buffer of their own. Bytes are
  // cleared in either case. A kept storage keeps its larger capacity.
  void Clear(int newCapacity, bool fresh) {
    if constexpr (std::is_same_v<T, BasicString>) {
      if (fresh) return;
      const BasicString empty;
      for (int i = 0; i < newCapacity; ++i) data[i].Assign(empty);
    } else {
      std::memset(data, 0, static_cast<size_t>(newCapacity) * sizeof(T));
    }
  }

  T* data = nullptr;
  int32_t capacity = 0;
};
