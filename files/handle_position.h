#pragma once

#include <cstdint>
#include <limits>

#include "files/file_handle.h"

// Moves a handle's count of consumed bytes by delta (negative when a reader gives bytes back).
// The count stays within its field's range, so files beyond 2 GB keep a usable count.
inline void AddToPosition(FileHandle& handle, int64_t delta) {
  const int64_t position = static_cast<int64_t>(handle.position) + delta;
  if (position > std::numeric_limits<int32_t>::max()) {
    handle.position = std::numeric_limits<int32_t>::max();
  } else if (position < std::numeric_limits<int32_t>::min()) {
    handle.position = std::numeric_limits<int32_t>::min();
  } else {
    handle.position = static_cast<int32_t>(position);
  }
}
