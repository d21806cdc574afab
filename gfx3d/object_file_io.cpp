/*
 * Reads a whole file into a byte vector and decodes it through ByteCursor, whose reads compare the
 * count with Remaining() first, so a read past the end fails without moving the position.
 */
#include "gfx3d/object_file_io.h"

#include <cstring>

#include "files/file_stream.h"

bool ReadObjectFileBytes(const char* name, std::vector<uint8_t>* bytes) {
  // Emptied first, so a file that does not open leaves the vector empty.
  bytes->clear();
  FileStream* file = FileOpenRead(name);
  if (file == nullptr) return false;
  // Read to the end rather than trusting a measured length, which a stream may not have.
  constexpr size_t kChunk = 64 * 1024;
  size_t got = 0;
  // Each pass grows the vector by a chunk, reads into the new tail and trims it to the bytes that
  // came; a short read ends the loop.
  do {
    const size_t used = bytes->size();
    bytes->resize(used + kChunk);
    got = FileRead(file, bytes->data() + used, kChunk);
    bytes->resize(used + got);
  } while (got == kChunk);
  FileClose(file);
  return true;
}

bool ByteCursor::Skip(size_t count) {
  if (count > Remaining()) return false;
  position_ += count;
  return true;
}

bool ByteCursor::ReadBytes(void* out, size_t count) {
  if (count > Remaining()) return false;
  if (count > 0) std::memcpy(out, bytes_ + position_, count);
  position_ += count;
  return true;
}

bool ByteCursor::ReadU32(uint32_t* value) {
  uint8_t b[4];
  if (!ReadBytes(b, sizeof b)) return false;
  *value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

bool ByteCursor::ReadI32(int32_t* value) {
  uint32_t bits = 0;
  if (!ReadU32(&bits)) return false;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool ByteCursor::ReadFloat(float* value) {
  uint32_t bits = 0;
  if (!ReadU32(&bits)) return false;
  std::memcpy(value, &bits, sizeof *value);
  return true;
}

bool ByteCursor::ReadDouble(double* value) {
  uint8_t b[8];
  if (!ReadBytes(b, sizeof b)) return false;
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  std::memcpy(value, &bits, sizeof *value);
  return true;
}
