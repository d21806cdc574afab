#pragma once

#include <cstdint>
#include <string>

#include "files/file_stream.h"

// One directory entry of a pack archive, with its fields as stored.
struct PackEntry {
  std::string name;         // the file name, without any directory part
  uint32_t dataOffset = 0;  // signed: from the start, or from the end like the directory's
  uint32_t storedSize = 0;  // bytes of the entry's data
};

enum class PackLookup {
  Found,
  NotFound,      // also: the trailer or the directory cannot be read
  NotAnArchive,  // the trailer's letters are not "sbX"
};

// Reading a pack archive file. The last 7 bytes are the letters "sbX" and the directory's
// offset, signed 32-bit little-endian: from the start of the file when at least 0, else from
// its end. Each directory entry is a name length L (0 ends the directory), L name bytes, the
// data offset (signed, counted from the same end as the directory's) and the stored size.
// Every offset and size is checked against the file's length: a damaged archive reads as one
// without the entry, never beyond the file.
class PackArchiveReader {
 public:
  explicit PackArchiveReader(const char* path);
  // Reads an archive from a stream already open, which the reader then owns.
  explicit PackArchiveReader(FileStream* file);
  ~PackArchiveReader() { Close(); }
  PackArchiveReader(const PackArchiveReader&) = delete;
  PackArchiveReader& operator=(const PackArchiveReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // Walks the directory for the first entry of this file name, ASCII letter case ignored.
  PackLookup FindEntry(const std::string& fileName, PackEntry* entry);

  // Whether the entry's stored bytes lie wholly inside the file.
  bool StoredBytesInside(const PackEntry& entry);

  // Reads the entry's stored bytes into stored (room for entry.storedSize bytes); false when
  // they do not lie wholly inside the file.
  bool ReadStoredBytes(const PackEntry& entry, uint8_t* stored);

  void Close();

 private:
  bool ReadBytes(void* buffer, size_t count);
  bool ReadUInt32(uint32_t* value);
  // Moves to an offset counted from the start, or from the end when the directory's is.
  bool SeekToStored(uint32_t storedOffset);
  // The next directory entry; false at the directory's end or when it cannot be read.
  bool ReadEntry(PackEntry* entry);

  FileStream* file_ = nullptr;
  int64_t size_ = -1;
  bool offsetsFromEnd_ = false;
};
