/*
 * Reads a pack archive's trailer and directory and finds one entry's stored bytes, checking every
 * position against the file's measured length. FindEntry has to run first: it reads the trailer,
 * sets whether offsets count from the file's end and fills the entry, and StoredBytesInside and
 * ReadStoredBytes then rely on all three. Close may run more than once, since the destructor calls
 * it again.
 */
#include "files/pack_archive_reader.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr int kTrailerBytes = 7;
constexpr char kTrailerLetters[] = {'s', 'b', 'X'};

bool SameFileName(const std::string& entryName, const std::string& fileName) {
  // Comparing sizes first keeps an entry name with a zero byte inside from matching only its
  // shorter prefix; strcasecmp then ignores ASCII case.
  return entryName.size() == fileName.size() &&
         strcasecmp(entryName.c_str(), fileName.c_str()) == 0;
}

}  // namespace

PackArchiveReader::PackArchiveReader(const char* path) : PackArchiveReader(FileOpenRead(path)) {}

PackArchiveReader::PackArchiveReader(FileStream* file) : file_(file) {
  if (file_ != nullptr) size_ = FileMeasureSize(file_);
}

void PackArchiveReader::Close() {
  FileClose(file_);
  file_ = nullptr;
  size_ = -1;
}

bool PackArchiveReader::ReadBytes(void* buffer, size_t count) {
  return FileRead(file_, buffer, count) == count;
}

bool PackArchiveReader::ReadUInt32(uint32_t* value) {
  uint8_t bytes[4];
  if (!ReadBytes(bytes, sizeof bytes)) return false;
  *value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
  return true;
}

bool PackArchiveReader::SeekToStored(uint32_t storedOffset) {
  // The offset is read as signed: 0xFFFFFF00 becomes -256, which in a 1000-byte file counting from
  // the end is position 744.
  const int64_t offset = static_cast<int32_t>(storedOffset);
  const int64_t position = offsetsFromEnd_ ? size_ + offset : offset;
  // A position equal to the size is accepted: it is the file's end, where a read gets no bytes and
  // fails.
  return position >= 0 && position <= size_ && FileSeek(file_, position, FileOrigin::Start);
}

bool PackArchiveReader::ReadEntry(PackEntry* entry) {
  uint8_t length = 0;
  if (!ReadBytes(&length, 1) || length == 0) return false;
  entry->name.assign(length, '\0');
  return ReadBytes(&entry->name[0], length) && ReadUInt32(&entry->dataOffset) &&
         ReadUInt32(&entry->storedSize);
}

PackLookup PackArchiveReader::FindEntry(const std::string& fileName, PackEntry* entry) {
  // A file shorter than the trailer, or one that could not be measured (size -1), reads as having
  // no entry.
  if (size_ < kTrailerBytes || !FileSeek(file_, size_ - kTrailerBytes, FileOrigin::Start)) {
    return PackLookup::NotFound;
  }
  char letters[sizeof kTrailerLetters];
  uint32_t directoryOffset = 0;
  if (!ReadBytes(letters, sizeof letters) || !ReadUInt32(&directoryOffset)) {
    return PackLookup::NotFound;
  }
  if (std::memcmp(letters, kTrailerLetters, sizeof letters) != 0) return PackLookup::NotAnArchive;
  // The directory offset's sign decides, once per lookup, which end the entries' data offsets
  // count from as well.
  offsetsFromEnd_ = static_cast<int32_t>(directoryOffset) < 0;
  if (!SeekToStored(directoryOffset)) return PackLookup::NotFound;
  while (ReadEntry(entry)) {
    if (SameFileName(entry->name, fileName)) return PackLookup::Found;
  }
  return PackLookup::NotFound;
}

bool PackArchiveReader::StoredBytesInside(const PackEntry& entry) {
  if (!SeekToStored(entry.dataOffset)) return false;
  const int64_t start = FileTell(file_);
  // Checked by subtraction, so a huge stored size cannot overflow: a start of 900 in a 1000-byte
  // file allows at most 100 bytes.
  return start >= 0 && entry.storedSize <= size_ - start;
}

bool PackArchiveReader::ReadStoredBytes(const PackEntry& entry, uint8_t* stored) {
  // Seeking again puts the read at the entry's data wherever the file stood after the directory
  // walk.
  return StoredBytesInside(entry) && ReadBytes(stored, entry.storedSize);
}
