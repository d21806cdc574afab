#pragma once

#include <string>
#include <vector>

#include "files/file_stream.h"

// Operations on names in the file system, beside the open files of file_stream.h. Each build
// links its own backend, as for files.

// Removes the named file; false when it cannot be removed.
bool RemoveFile(const char* name);

// False only when nothing at all is there under the name; a name that cannot be looked at
// counts as there.
bool PathExists(const char* name);

// True when name is the very file that stream has open, so that creating name for writing
// would destroy what is being read. The desktop never needs it (a file open for reading there
// refuses to be opened for writing) and answers false.
bool IsOpenFileNamed(FileStream* stream, const char* name);

// The file that a FileReplacement (file_replacement.h) puts a new file in place of, held from
// the replacement's start to its end.
class ReplacedFile {
 public:
  enum class Claimed {
    Refused,  // the file cannot be written
    Replace,  // a plain file (or none yet): a new file in the same folder takes its place
    InPlace,  // a device or pipe: it can only be written directly
  };

  ReplacedFile() = default;
  ~ReplacedFile() { Release(); }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Opens the named file for writing without changing it, creating it empty when it is
  // missing, so that a file that cannot be written is refused at once. A link is followed to
  // the file it names, which is the one replaced. The desktop keeps the file open, shared with
  // nobody, until the replacement ends, as it does with every file open for writing.
  Claimed Claim(const char* name);

  // The claimed file's folder with its final separator; empty for the current folder.
  std::string Folder() const;

  // Renames the file at from over the claimed file in one step; it takes the old file's
  // permissions. False when that cannot be done: the claimed file then stays as it was (one
  // that Claim created is removed again). The claim ends either way.
  bool TakeOver(const char* from);

  // Ends the claim; a file that Claim created is removed again unless removeCreated is false.
  void Release(bool removeCreated = true);

 private:
  std::string path_;
  bool created_ = false;
  void* handle_ = nullptr;  // the desktop's open file
};

// Changes the current directory; false when it cannot be changed.
bool ChangeCurrentDirectory(const char* path);

// The current directory as the system gives it, however long; empty when it cannot be had.
std::string CurrentDirectoryText();

struct DirectoryEntry {
  std::string name;
  // The entry is a directory (on the handheld: its status can be read and says so).
  bool isDirectory = false;
};

// The entries of the current directory in the order the system delivers them, the entries
// for the directory itself and its parent included. False when it cannot be read.
bool ReadCurrentDirectory(std::vector<DirectoryEntry>* entries);
