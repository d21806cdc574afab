#pragma once
// What the 3D object files share: the reading of a whole file, a cursor over its bytes, and
// the lines that report a file that cannot be read.
#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of an engine file (opened as an engine file, so in any letter case on the
// handheld); false when it does not open.
bool ReadObjectFileBytes(const char* name, std::vector<uint8_t>* bytes);

// Little-endian reads from a byte block; a read that the block cannot satisfy fails and moves
// nothing.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  size_t Remaining() const { return size_ - position_; }
  bool Skip(size_t count);
  bool ReadBytes(void* out, size_t count);
  bool ReadU32(uint32_t* value);
  bool ReadI32(int32_t* value);
  bool ReadFloat(float* value);
  bool ReadDouble(double* value);

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t position_ = 0;
};

// One line about an object file that could not be read: on the handheld's standard output;
// the desktop's lines belong in its error log (per build).
void ReportObjectFileLine(const char* line);
