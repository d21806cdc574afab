#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/array_shape.h"
#include "runtime/array_storage.h"
#include "runtime/basic_string.h"
#include "runtime/number_convert.h"
#include "runtime/runtime_error.h"

template <typename T>
using ArrayStorage =
    std::conditional_t<std::is_same_v<T, double>, NumberArrayStorage, HeapArrayStorage<T>>;

// The array value of the dialect, for numbers, strings and bytes: up to four dimensions whose
// shape is set at run time and may be set again at any time (every dimensioning clears the
// contents). Every access tests its subscripts and ends the program with runtime error 9 when
// one is out of range or the array was never dimensioned; dimensioning that gets no storage
// ends it with runtime error 7. Arrays are program variables, not values to copy: CopyFrom
// and Redim are the dialect's ways to copy.
template <typename T>
class BasicArray {
  static_assert(std::is_same_v<T, double> || std::is_same_v<T, BasicString> ||
                    std::is_same_v<T, unsigned char>,
                "arrays hold numbers, strings or bytes");

 public:
  BasicArray() = default;
  BasicArray(const BasicArray&) = delete;
  BasicArray& operator=(const BasicArray&) = delete;

  T& At(int a, int b = 0, int c = 0, int d = 0) { return storage_.data[CheckedIndex(a, b, c, d)]; }
  const T& At(int a, int b = 0, int c = 0, int d = 0) const {
    return storage_.data[CheckedIndex(a, b, c, d)];
  }

  // Sets the shape (unused trailing sizes 0) and clears every element. A first size below 1
  // empties the array; later sizes below 1 count as 1 for the storage and as their truncated
  // value for the subscript test.
  void Dim(double s0, double s1 = 0, double s2 = 0, double s3 = 0);
  // Dim for a command that can go on without the storage: false, with the array as it was,
  // where Dim would end the program. The new storage is had before the old is let go.
  bool TryDim(double s0, double s1 = 0, double s2 = 0, double s3 = 0);

  // The size of dimension n (truncated), 0 for n outside 0 to 3.
  double DimSize(double n) const { return shape_.Size(NumberToInt32(n)); }

  // Numbers only: one dimension of count elements holding values[0 .. count - 1].
  void DimData(int count, const double* values);
  // Numbers only: other's shape and elements. Copying an array onto itself changes nothing.
  void CopyFrom(const BasicArray& other);
  // Numbers only: a new shape keeping the elements whose subscripts exist in both shapes.
  void Redim(double s0, double s1 = 0, double s2 = 0, double s3 = 0);

  const ArrayShape& Shape() const { return shape_; }
  int Dims() const { return shape_.dims; }
  int Capacity() const { return storage_.capacity; }
  T* Data() { return storage_.data; }
  const T* Data() const { return storage_.data; }
  bool UsesInlineBuffer() const { return storage_.UsesInlineBuffer(); }

 private:
  using Storage = ArrayStorage<T>;
  // The largest element count whose stepped capacity still fits.
  static constexpr int64_t kMaxElementCount = Storage::kMaxCapacity - Storage::kCapacityStep;

  // Dim's steps; keepOnFailure: TryDim's way with the storage. False when none was had.
  bool Reshape(double s0, double s1, double s2, double s3, bool keepOnFailure);

  int CheckedIndex(int a, int b, int c, int d) const {
    if (storage_.data == nullptr || !shape_.Contains(a, b, c, d)) {
      RaiseRuntimeError(kErrorSubscript);
    }
    return shape_.IndexOf(a, b, c, d);
  }

  Storage storage_;
  ArrayShape shape_;
};

template <typename T>
void BasicArray<T>::Dim(double s0, double s1, double s2, double s3) {
  if (!Reshape(s0, s1, s2, s3, false)) RaiseRuntimeError(kErrorBadChannelOrMemory);
}

template <typename T>
bool BasicArray<T>::TryDim(double s0, double s1, double s2, double s3) {
  return Reshape(s0, s1, s2, s3, true);
}

// Dim lets the old storage go first, so that a program never needs the old and the new at
// once; it ends anyway when the new cannot be had.
template <typename T>
bool BasicArray<T>::Reshape(double s0, double s1, double s2, double s3, bool keepOnFailure) {
  const bool forceNewStorage = s0 < 1;
  if (forceNewStorage) s0 = 0;
  const int64_t count = ShapeElementCount(s0, s1, s2, s3, kMaxElementCount);
  if (count < 0) return false;
  const int newCapacity = static_cast<int>(SteppedCapacity(count, Storage::kCapacityStep));
  const bool fresh = forceNewStorage || storage_.capacity < newCapacity;
  if (fresh && keepOnFailure && !storage_.TryReplace(newCapacity)) return false;
  if (fresh && !keepOnFailure) storage_.Replace(newCapacity);
  if (storage_.data == nullptr) return false;
  storage_.Clear(newCapacity, fresh);
  shape_ = ArrayShape::FromSizes(s0, s1, s2, s3);
  return true;
}

template <typename T>
void BasicArray<T>::DimData(int count, const double* values) {
  static_assert(std::is_same_v<T, double>, "DimData fills number arrays");
  Dim(count);
  for (int i = 0; i < count; ++i) At(i) = values[i];
}

template <typename T>
void BasicArray<T>::CopyFrom(const BasicArray& other) {
  static_assert(std::is_same_v<T, double>, "CopyFrom copies number arrays");
  if (&other == this) return;  // dimensioning first would clear the source
  const ArrayShape from = other.shape_;
  Dim(from.size0, from.size1, from.size2, from.size3);
  const int64_t count = ShapeElementCount(from.size0, from.size1, from.size2, from.size3,
                                          kMaxElementCount);
  if (count > 0) std::memcpy(storage_.data, other.storage_.data, count * sizeof(double));
}

namespace basic_array_detail {

// How many subscripts of one dimension Redim copies, given the smaller of the old and new
// size: only 0 for a size of 0, none for a negative one.
inline int SubscriptsToKeep(int extent) { return extent == 0 ? 1 : (extent > 0 ? extent : 0); }

inline int KeptExtent(double newSize, int32_t oldSize) {
  return NumberToInt32(newSize < oldSize ? newSize : static_cast<double>(oldSize));
}

}  // namespace basic_array_detail

template <typename T>
void BasicArray<T>::Redim(double s0, double s1, double s2, double s3) {
  static_assert(std::is_same_v<T, double>, "Redim reshapes number arrays");
  using basic_array_detail::KeptExtent;
  using basic_array_detail::SubscriptsToKeep;
  BasicArray resized;
  resized.Dim(s0, s1, s2, s3);
  const int m0 = KeptExtent(s0, shape_.size0);
  if (shape_.dims >= 1 && m0 > 0) {
    const int n1 = SubscriptsToKeep(KeptExtent(s1, shape_.size1));
    const int n2 = SubscriptsToKeep(KeptExtent(s2, shape_.size2));
    const int n3 = SubscriptsToKeep(KeptExtent(s3, shape_.size3));
    for (int l = 0; l < n3; ++l) {
      for (int k = 0; k < n2; ++k) {
        for (int j = 0; j < n1; ++j) {
          for (int i = 0; i < m0; ++i) resized.At(i, j, k, l) = At(i, j, k, l);
        }
      }
    }
  }
  if (storage_.UsesInlineBuffer() || resized.storage_.UsesInlineBuffer()) {
    CopyFrom(resized);
  } else {
    storage_.TakeOver(resized.storage_);
    shape_ = resized.shape_;
  }
}
