// The desktop's file backend: Win32 file handles. Names are not case-sensitive on the desktop,
// so there is no search in another letter case, and nothing is printed when a file does not
// open.
#include <windows.h>

#include <string>

#include "files/file_stream.h"

namespace {

// A FileStream pointer is the Win32 handle itself, cast. Nothing is allocated, so closing the
// handle is all FileClose has to do.
HANDLE AsHandle(FileStream* file) { return reinterpret_cast<HANDLE>(file); }

FileStream* AsFileStream(HANDLE handle) {
  // CreateFileA signals failure with INVALID_HANDLE_VALUE rather than null; mapping it to null
  // lets callers test every open against nullptr.
  return handle == INVALID_HANDLE_VALUE ? nullptr : reinterpret_cast<FileStream*>(handle);
}

std::string WithBackslashes(const char* name) {
  std::string path = name;
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

DWORD MoveMethod(FileOrigin origin) {
  switch (origin) {
    case FileOrigin::Start: return FILE_BEGIN;
    case FileOrigin::Current: return FILE_CURRENT;
    case FileOrigin::End: return FILE_END;
  }
  return FILE_BEGIN;
}

// Windows reads and writes at most a DWORD's worth at a time.
constexpr size_t kLargestTransfer = 0x40000000;

}  // namespace

FileStream* FileOpenRead(const char* name) {
  // Other readers may share the file, but no writer may. OPEN_EXISTING makes a missing file fail
  // rather than be created.
  return AsFileStream(CreateFileA(WithBackslashes(name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileStream* FileOpenReadExact(const char* name) { return FileOpenRead(name); }

FileStream* FileCreate(const char* name) {
  // CREATE_ALWAYS truncates an existing file at once. Share mode 0 keeps any other open out while
  // the handle is held.
  return AsFileStream(CreateFileA(WithBackslashes(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileStream* FileCreateOrReport(const char* name) { return FileCreate(name); }

FileStream* FileCreateNew(const char* name) {
  // CREATE_NEW fails when the name exists, so a temporary name that is already taken gives null
  // and the caller draws another.
  return AsFileStream(CreateFileA(WithBackslashes(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool FileClose(FileStream* file) {
  // A null stream counts as closed successfully, so callers may close the result of a failed open.
  return file == nullptr || CloseHandle(AsHandle(file)) != 0;
}

size_t FileRead(FileStream* file, void* buffer, size_t count) {
  size_t total = 0;
  while (total < count) {
    // Each pass moves at most 1 GiB, which fits a DWORD; a 3 GiB request takes three passes.
    const DWORD chunk = static_cast<DWORD>(count - total < kLargestTransfer ? count - total
                                                                            : kLargestTransfer);
    DWORD got = 0;
    if (!ReadFile(AsHandle(file), static_cast<char*>(buffer) + total, chunk, &got, nullptr) ||
        got == 0) {
      // Zero bytes from a successful ReadFile is the end of the file. The partial total is
      // returned for the caller to compare with count.
      break;
    }
    total += got;
  }
  return total;
}

size_t FileWrite(FileStream* file, const void* data, size_t count) {
  size_t total = 0;
  while (total < count) {
    const DWORD chunk = static_cast<DWORD>(count - total < kLargestTransfer ? count - total
                                                                            : kLargestTransfer);
    DWORD written = 0;
    if (!WriteFile(AsHandle(file), static_cast<const char*>(data) + total, chunk, &written,
                   nullptr) ||
        written == 0) {
      break;
    }
    total += written;
  }
  return total;
}

bool FileFlushToDisk(FileStream* file) { return FlushFileBuffers(AsHandle(file)) != 0; }

bool FileSeek(FileStream* file, int64_t offset, FileOrigin origin) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  return SetFilePointerEx(AsHandle(file), distance, nullptr, MoveMethod(origin)) != 0;
}

int64_t FileTell(FileStream* file) {
  LARGE_INTEGER zero;
  zero.QuadPart = 0;
  LARGE_INTEGER offset;
  // Moving by zero from the current position reports the position without changing it; -1 marks
  // failure.
  if (!SetFilePointerEx(AsHandle(file), zero, &offset, FILE_CURRENT)) {
    return -1;
  }
  return offset.QuadPart;
}

int64_t FileMeasureSize(FileStream* file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(AsHandle(file), &size)) {
    return -1;
  }
  return size.QuadPart;
}

// Diagnostics are dropped on the desktop, so the handheld's messages never appear here.
void PrintFileDiagnostic(const char*, ...) {}
