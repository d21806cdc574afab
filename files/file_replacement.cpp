#include "files/file_replacement.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// Names are drawn again when one is taken already.
constexpr int kNameAttempts = 16;

// A name of fixed length, so that the target's own name may be as long as the folder allows;
// the leading point keeps a file left behind by a killed program out of listings on the
// handheld.
std::string TemporaryName() {
  static uint32_t drawn = 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const uint32_t mixed = static_cast<uint32_t>(now ^ (now >> 32)) * 2654435761u + ++drawn;
  char name[24];
  std::snprintf(name, sizeof name, ".sk%08x.tmp", static_cast<unsigned>(mixed));
  return name;
}

}  // namespace

bool FileReplacement::Begin(const char* name) {
  Abandon();
  switch (target_.Claim(name)) {
    case ReplacedFile::Claimed::Refused:
      return false;
    case ReplacedFile::Claimed::InPlace:
      stream_ = FileCreate(name);
      break;
    case ReplacedFile::Claimed::Replace:
      CreateTemporaryFile();
      break;
  }
  if (stream_ == nullptr) target_.Release();
  return stream_ != nullptr;
}

bool FileReplacement::BeginOrReport(const char* name) {
  if (Begin(name)) return true;
  PrintFileDiagnostic("can't write to file: %s\n", name);
  return false;
}

bool FileReplacement::CreateTemporaryFile() {
  for (int attempt = 0; attempt < kNameAttempts && stream_ == nullptr; ++attempt) {
    temporary_ = target_.Folder() + TemporaryName();
    stream_ = FileCreateNew(temporary_.c_str());
  }
  if (stream_ == nullptr) temporary_.clear();
  return stream_ != nullptr;
}

bool FileReplacement::Write(const void* data, size_t count) {
  if (stream_ == nullptr) return false;
  if (count > 0 && FileWrite(stream_, data, count) != count) failed_ = true;
  return !failed_;
}

bool FileReplacement::Commit() {
  if (stream_ == nullptr) return false;
  // Devices and pipes written in place have nothing to put on a disk.
  bool complete = !failed_ && (temporary_.empty() || FileFlushToDisk(stream_));
  complete = FileClose(stream_) && complete;
  stream_ = nullptr;
  if (temporary_.empty()) {
    target_.Release(/*removeCreated=*/false);
  } else if (complete && target_.TakeOver(temporary_.c_str())) {
    temporary_.clear();
  } else {
    complete = false;
  }
  Abandon();
  return complete;
}

void FileReplacement::Abandon() {
  if (stream_ != nullptr) FileClose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) RemoveFile(temporary_.c_str());
  temporary_.clear();
  target_.Release();
  failed_ = false;
}
