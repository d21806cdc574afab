#include "files/file_handle.h"

#include <limits>

int32_t FileSizeField(int64_t measuredLength) {
  if (measuredLength < 0) {
    return 0;
  }
  if (measuredLength > std::numeric_limits<int32_t>::max()) {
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
  file = FileCreateOrReport(name);
  return file != nullptr ? 1 : 0;
}

void FileHandle::AdoptForReading(FileStream* stream) {
  Close();
  file = stream;
  position = 0;
  size = stream != nullptr ? FileSizeField(FileMeasureSize(stream)) : 0;
}

void FileHandle::Close() {
  if (file != nullptr) {
    FileClose(file);
  }
  file = nullptr;
  size = 0;
  position = 0;
}
