/*
 * Implements FileHandle's open, write and close. Reading goes straight to the stream, while
 * writing goes through a FileReplacement that Close commits.
 */
#include "files/file_handle.h"

#include <limits>

#include "files/file_replacement.h"

FileHandle::FileHandle() = default;

FileHandle::~FileHandle() { Close(); }

int32_t FileSizeField(int64_t measuredLength) {
  if (measuredLength < 0) {
    return 0;
  }
  if (measuredLength > std::numeric_limits<int32_t>::max()) {
    // A length of 3000000000 bytes is stored as 2147483647.
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(measuredLength);
}

int FileHandle::OpenRead(const char* name) {
  Close();
  FileStream* stream = FileOpenRead(name);
  if (stream == nullptr) {
    return 0;
  }
  AdoptForReading(stream);
  return 1;
}

int FileHandle::OpenWrite(const char* name) {
  Close();
  auto replacement = std::make_unique<FileReplacement>();
  if (!replacement->BeginOrReport(name)) return 0;
  replacement_ = std::move(replacement);
  // The stream belongs to the replacement, so Close commits it rather than closing file directly.
  file = replacement_->Stream();
  return 1;
}

bool FileHandle::Write(const void* data, size_t count) {
  if (replacement_ != nullptr) return replacement_->Write(data, count);
  // An empty write succeeds without touching the stream.
  return count == 0 || FileWrite(file, data, count) == count;
}

void FileHandle::AdoptForReading(FileStream* stream) {
  Close();
  file = stream;
  position = 0;
  size = stream != nullptr ? FileSizeField(FileMeasureSize(stream)) : 0;
}

bool FileHandle::Close() {
  bool closed = true;
  if (replacement_ != nullptr) {
    // Close returns Commit's result, which is false when the new bytes did not take the old file's
    // place.
    closed = replacement_->Commit();
    replacement_.reset();
  } else if (file != nullptr) {
    closed = FileClose(file);
  }
  file = nullptr;
  size = 0;
  position = 0;
  return closed;
}
