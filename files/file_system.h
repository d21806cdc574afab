#pragma once

#include <string>
#include <vector>

#include "files/file_stream.h"

// Operations on names in the file system, beside the open files of file_stream.h. Each build
// links its own backend, as for files.

// Removes the named file; false when it cannot be removed.
bool RemoveFile(const char* name);

// True when name is the very file that stream has open, so that creating name for writing
// would destroy what is being read. The desktop never needs it (a file open for reading there
// refuses to be opened for writing) and answers false.
bool IsOpenFileNamed(FileStream* stream, const char* name);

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
