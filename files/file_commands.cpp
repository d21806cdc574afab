#include "files/file_commands.h"

#include <cstdint>
#include <limits>

#include "files/file_replacement.h"
#include "files/file_stream.h"
#include "files/file_system.h"

namespace {

constexpr size_t kCopyChunkBytes = 4096;

// Copies size bytes from source to target; false when a read or a write does not complete.
bool CopyBytes(FileStream* source, FileReplacement& target, int64_t size) {
  char buffer[kCopyChunkBytes];
  for (int64_t left = size; left > 0;) {
    const size_t chunk = left < static_cast<int64_t>(kCopyChunkBytes) ? static_cast<size_t>(left)
                                                                      : kCopyChunkBytes;
    if (FileRead(source, buffer, chunk) != chunk || !target.Write(buffer, chunk)) {
      return false;
    }
    left -= static_cast<int64_t>(chunk);
  }
  return true;
}

}  // namespace

double CmdFileExists(const BasicString& name) {
  FileStream* file = FileOpenRead(name.CStr());
  FileClose(file);
  return file != nullptr ? 1 : 0;
}

double CmdFileSize(const BasicString& name) {
  FileStream* file = FileOpenRead(name.CStr());
  if (file == nullptr) {
    return 0;
  }
  const int64_t size = FileMeasureSize(file);
  FileClose(file);
  if (size < 0) {
    return 0;
  }
  return static_cast<double>(
      size > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : size);
}

void CmdCopyFileContents(const BasicString& source, const BasicString& target) {
  FileStream* from = FileOpenRead(source.CStr());
  if (from == nullptr) {
    return;
  }
  // Creating the target would empty the very file being read.
  if (IsOpenFileNamed(from, target.CStr())) {
    FileClose(from);
    return;
  }
  FileReplacement to;
  if (!to.BeginOrReport(target.CStr())) {
    FileClose(from);
    return;
  }
  const int64_t size = FileMeasureSize(from);
  const bool copied = size >= 0 && CopyBytes(from, to, size);
  FileClose(from);
  // A copy that does not complete leaves the target as it was.
  if (copied) to.Commit();
}

void CmdDeleteFile(const BasicString& name) { RemoveFile(name.CStr()); }
