#include "files/line_file_cache.h"

#include <cstdlib>
#include <cstring>

#include "files/file_handle.h"
#include "files/pack_archive.h"
#include "runtime/call_trace.h"
#include "runtime/runtime_error.h"

LineFileCache gLineFileCache;

namespace {

// The path to read a file of this name from: an entry of the pack archive is unpacked to a
// temporary file. Without a resolver context the name is read as it is.
bool ResolveForReading(const char* fileName, char* path, size_t pathBytes) {
  if (gPackArchive == nullptr) {
    if (std::strlen(fileName) >= pathBytes) return false;
    std::strcpy(path, fileName);
    return true;
  }
  return gPackArchive->Resolve(fileName, path, pathBytes) != 0;
}

bool WriteAll(FileStream* file, const char* bytes, size_t count) {
  return count == 0 || FileWrite(file, bytes, count) == count;
}

}  // namespace

int LineFileCache::SwitchFile(const char* fileName) {
  if (fileName != nullptr && std::strcmp(fileName, name) == 0) {
    return 0;
  }
  WriteBack();
  Clear();
  return fileName == nullptr ? 0 : Load(fileName);
}

// A file that cannot be written back loses its lines, since the cache moves on; the recorded
// error 3 tells the program so.
void LineFileCache::WriteBack() {
  if (name[0] == '\0' || changed == 0) {
    return;
  }
  FileStream* file = FileCreateOrReport(name);
  if (file == nullptr) {
    SetRuntimeError(kErrorFileAccess);
    return;
  }
  bool complete = true;
  for (int i = 0; i <= highest && complete; ++i) {
    complete = WriteAll(file, lines[i], std::strlen(lines[i])) && WriteAll(file, "\r\n", 2);
  }
  complete = complete && WriteAll(file, rest, restBytes);
  if (!FileClose(file) || !complete) {
    SetRuntimeError(kErrorFileAccess);
  }
}

void LineFileCache::Clear() {
  std::memset(lines, 0, sizeof lines);
  highest = 0;
  changed = 0;
  name[0] = '\0';
  std::free(rest);
  rest = nullptr;
  restBytes = 0;
}

int LineFileCache::Load(const char* fileName) {
  // A name too long to keep could never be written back under its own name: it is not kept.
  const bool nameKept = std::strlen(fileName) < sizeof name;
  if (nameKept) {
    std::strcpy(name, fileName);
  }
  char path[kResolvedPathBytes];
  FileHandle file;
  if (!nameKept || !ResolveForReading(fileName, path, sizeof path) || !file.OpenRead(path)) {
    SetRuntimeError(kErrorFileAccess);
    return kErrorFileAccess;
  }
  for (int i = 0; i < kLineCount; ++i) {
    const LineReadResult result = ReadTextLine(file, lines[i]);
    if (result == LineReadResult::EndOfFile) {
      return 0;
    }
    if (result == LineReadResult::Failure) {
      break;
    }
    highest = i;
  }
  if (highest == kLineCount - 1 && KeepRest(file)) {
    return 0;
  }
  // The file could not be read whole: the cache holds its name with no lines.
  std::memset(lines, 0, sizeof lines);
  highest = 0;
  SetRuntimeError(kErrorFileAccess);
  return kErrorFileAccess;
}

bool LineFileCache::KeepRest(FileHandle& file) {
  constexpr size_t kChunkBytes = 4096;
  size_t capacity = 0;
  for (;;) {
    if (restBytes + kChunkBytes > capacity) {
      capacity = capacity == 0 ? kChunkBytes : capacity * 2;
      char* grown = static_cast<char*>(std::realloc(rest, capacity));
      if (grown == nullptr) {
        return false;
      }
      rest = grown;
    }
    const size_t got = FileRead(file.file, rest + restBytes, kChunkBytes);
    restBytes += got;
    if (got < kChunkBytes) {
      return true;
    }
  }
}

void FlushLineFileCacheAtExit() {
  TraceCall("FlushLineFileCacheAtExit");
  gLineFileCache.SwitchFile(nullptr);
}
