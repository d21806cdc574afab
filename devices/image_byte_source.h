#pragma once

#include <cstddef>
#include <cstdint>

#include "files/file_handle.h"

// Where the image readers take their bytes from: an open file, or a block of memory (pictures
// already in memory, and the readers' tests and fuzzers).
class ImageByteSource {
 public:
  virtual ~ImageByteSource() = default;
  // Reads up to count bytes; returns the bytes got.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Passes over count bytes; false when fewer are left.
  virtual bool Skip(uint64_t count) = 0;
  // The bytes left to read.
  virtual uint64_t Remaining() const = 0;

  bool ReadExactly(void* buffer, size_t count) { return Read(buffer, count) == count; }
};

// Reads an open file from its current offset, counting the bytes in the handle's position.
class FileByteSource final : public ImageByteSource {
 public:
  explicit FileByteSource(FileHandle& file) : file_(file) {}
  size_t Read(void* buffer, size_t count) override;
  bool Skip(uint64_t count) override;
  uint64_t Remaining() const override;

 private:
  FileHandle& file_;
};

class MemoryByteSource final : public ImageByteSource {
 public:
  MemoryByteSource(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  size_t Read(void* buffer, size_t count) override;
  bool Skip(uint64_t count) override;
  uint64_t Remaining() const override { return size_ - offset_; }

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t offset_ = 0;
};
