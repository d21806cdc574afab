#include "failing_allocations.h"

#include <cstddef>
#include <new>

namespace failing_allocations {
namespace {

bool gArmed = false;
int gFailAt = -1;
int gCount = 0;

bool NextFails() {
  if (!gArmed) return false;
  return gCount++ == gFailAt;
}

}  // namespace

void Arm(int index) {
  gArmed = true;
  gFailAt = index;
  gCount = 0;
}

int Disarm() {
  gArmed = false;
  return gCount;
}

}  // namespace failing_allocations

// The replaceable nothrow forms, built on the throwing ones as the standard library's are, so
// that every block is still released by the usual operator delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failing_allocations::NextFails()) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (failing_allocations::NextFails()) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}
