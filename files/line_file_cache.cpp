#include "files/line_file_cache.h"

#include <cstring>

#include "files/file_handle.h"
#include "files/file_replacement.h"
#include "files/file_system.h"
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

// The whole file; false when fewer bytes arrive than it measured.
bool ReadWholeFile(FileHandle& file, std::string* bytes) {
  constexpr size_t kChunkBytes = 65536;
  bytes->clear();
  for (;;) {
    const size_t start = bytes->size();
    bytes->resize(start + kChunkBytes);
    const size_t got = FileRead(file.file, &(*bytes)[start], kChunkBytes);
    bytes->resize(start + got);
    if (got == 0) break;
  }
  return bytes->size() >= static_cast<size_t>(file.size);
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

void LineFileCache::StoreLine(int index, const char* text) {
  const char* lineFeed = std::strchr(text, '\n');
  size_t length = lineFeed != nullptr ? static_cast<size_t>(lineFeed - text) : std::strlen(text);
  if (length > size_t{kLongestStoredText}) length = kLongestStoredText;
  std::memcpy(lines[index], text, length);
  std::memset(lines[index] + length, 0, kLineBytes - length);
  loaded_[index].stored = true;
  if (index > highest) highest = index;
  changed = 1;
}

std::string LineFileCache::WriteBackBytes() const {
  std::string bytes;
  // Without a stored line the lines are those read: none for an empty file.
  const int lineCount = changed != 0 ? highest + 1 : loadedCount_;
  for (int i = 0; i < lineCount; ++i) {
    const bool asRead = i < loadedCount_ && !loaded_[i].stored;
    if (!asRead) {
      bytes.append(lines[i]).append("\r\n");
      continue;
    }
    const LoadedLine& line = loaded_[i];
    bytes.append(fileBytes_, line.offset, line.length);
    // The file's last line may lack its end; a line stored behind it must not join it. A
    // line of 1023 bytes has room for a line feed alone (a carriage return it ends with then
    // goes, as fetches drop it anyway); a full slot is joined harmlessly, since the reader
    // ends a line there.
    const bool ended = line.length > 0 && fileBytes_[line.offset + line.length - 1] == '\n';
    if (!ended && line.length < size_t{kLineReadLimit} && i + 1 < lineCount) {
      bytes.append(line.length + 2 <= size_t{kLineReadLimit} ? "\r\n" : "\n");
    }
  }
  if (restOffset_ < fileBytes_.size()) bytes.append(fileBytes_, restOffset_, std::string::npos);
  return bytes;
}

// A file that cannot be written back loses its lines, since the cache moves on; the recorded
// error 3 tells the program so.
void LineFileCache::WriteBack() {
  if (name[0] == '\0' || changed == 0) {
    return;
  }
  FileReplacement file;
  if (!writeBackAllowed_) {
    PrintFileDiagnostic("can't write to file: %s\n", name);
    SetRuntimeError(kErrorFileAccess);
    return;
  }
  if (!file.BeginOrReport(name)) {
    SetRuntimeError(kErrorFileAccess);
    return;
  }
  const std::string bytes = WriteBackBytes();
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
    SetRuntimeError(kErrorFileAccess);
  }
}

void LineFileCache::Clear() {
  std::memset(lines, 0, sizeof lines);
  highest = 0;
  changed = 0;
  name[0] = '\0';
  fileBytes_ = std::string();
  for (LoadedLine& line : loaded_) line = LoadedLine();
  loadedCount_ = 0;
  restOffset_ = 0;
  writeBackAllowed_ = true;
}

void LineFileCache::Fill(std::string bytes) {
  fileBytes_ = std::move(bytes);
  size_t offset = 0;
  loadedCount_ = 0;
  while (loadedCount_ < kLineCount && offset < fileBytes_.size()) {
    const size_t taken =
        TakeTextLine(&fileBytes_[offset], fileBytes_.size() - offset, lines[loadedCount_]);
    loaded_[loadedCount_] = LoadedLine{offset, taken, false};
    offset += taken;
    highest = loadedCount_++;
  }
  restOffset_ = offset;
}

int LineFileCache::Load(const char* fileName) {
  // A name too long to keep could never be written back under its own name: it is not kept.
  if (std::strlen(fileName) >= sizeof name) return FailLoad(false);
  std::strcpy(name, fileName);
  char path[kNameBytes];
  FileHandle file;
  if (!ResolveForReading(fileName, path, sizeof path) || !file.OpenRead(path)) {
    return FailLoad(PathExists(fileName));
  }
  std::string bytes;
  if (!ReadWholeFile(file, &bytes)) return FailLoad(true);
  Fill(std::move(bytes));
  return 0;
}

// The cache holds the name with no lines; a file that is there but was not read is never
// written over.
int LineFileCache::FailLoad(bool fileExists) {
  writeBackAllowed_ = !fileExists;
  SetRuntimeError(kErrorFileAccess);
  return kErrorFileAccess;
}

void FlushLineFileCacheAtExit() {
  TraceCall("FlushLineFileCacheAtExit");
  gLineFileCache.SwitchFile(nullptr);
}
