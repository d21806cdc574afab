/*
 * Two byte sources for the image readers: one reads a file and keeps the handle's position up to
 * date, the other steps an offset through a memory block.
 */
#include "devices/image_byte_source.h"

#include <cstring>

size_t FileByteSource::Read(void* buffer, size_t count) {
  const size_t got = FileRead(file_.file, buffer, count);
  file_.position += static_cast<int32_t>(got);
  return got;
}

bool FileByteSource::Skip(uint64_t count) {
  // A skip longer than the bytes left fails without seeking; the position moves only after the
  // seek succeeds.
  if (count > Remaining() ||
      !FileSeek(file_.file, static_cast<int64_t>(count), FileOrigin::Current)) {
    return false;
  }
  file_.position += static_cast<int32_t>(count);
  return true;
}

uint64_t FileByteSource::Remaining() const {
  // A position at or past the size gives 0 rather than a wrapped difference.
  return file_.position < file_.size ? static_cast<uint64_t>(file_.size - file_.position) : 0;
}

size_t MemoryByteSource::Read(void* buffer, size_t count) {
  // The smaller of count and the bytes left: 10 asked with 4 left gives 4.
  const size_t got = count < size_ - offset_ ? count : size_ - offset_;
  if (got > 0) {
    std::memcpy(buffer, bytes_ + offset_, got);
  }
  offset_ += got;
  return got;
}

bool MemoryByteSource::Skip(uint64_t count) {
  if (count > Remaining()) {
    return false;
  }
  offset_ += static_cast<size_t>(count);
  return true;
}
