#pragma once

#include <cstddef>
#include <string>

#include "files/file_stream.h"
#include "files/file_system.h"

// Replaces a whole file so that a kill, a crash or a full disk never leaves it half written:
// the new bytes go to a temporary file in the same folder, which takes the old file's place in
// one rename only once every byte was written, flushed to the disk and the file closed. Until
// then, and after any failure, the old file stays whole; a file that did not exist before is
// created empty at Begin (as opening for writing always did) and removed again on failure.
// Targets that are not plain files (devices, pipes) cannot be replaced and are written in
// place, as before.
//
// Writers that produce the whole file at once and writers that stream it (a download) use it
// alike:
//   FileReplacement out;
//   if (!out.Begin(name)) ...;         // the target cannot be written: nothing changed
//   out.Write(bytes, count) ...;       // as often as needed
//   if (!out.Commit()) ...;            // false: the target holds its old bytes
// Leaving the scope without Commit abandons the new bytes.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts replacing the named file, abandoning what this object had begun. False, with
  // nothing changed, when the file cannot be written: it is read-only, a folder, in a folder
  // that does not exist or takes no new file, or (on the desktop) open elsewhere.
  bool Begin(const char* name);

  // As Begin; on failure the handheld prints "can't write to file: <name>", the desktop
  // nothing.
  bool BeginOrReport(const char* name);

  bool IsActive() const { return stream_ != nullptr; }

  // Appends bytes to the new file. False when they did not all reach it; Commit then fails.
  bool Write(const void* data, size_t count);

  // The new file's stream, for writers that take one. A write through it that does not
  // complete must be reported with MarkFailed.
  FileStream* Stream() const { return stream_; }
  void MarkFailed() { failed_ = true; }

  // Finishes: the new file is flushed to the disk, closed and renamed over the target. True
  // when the target now holds exactly the bytes written; false otherwise, and the target then
  // holds its old bytes. The replacement is over either way.
  bool Commit();

  // Gives up: the new bytes are removed and the target stays as it was.
  void Abandon();

 private:
  bool CreateTemporaryFile();

  ReplacedFile target_;
  std::string temporary_;      // empty when writing in place
  FileStream* stream_ = nullptr;
  bool failed_ = false;
};
