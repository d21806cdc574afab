// The handheld's file system operations: the C library and POSIX calls.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_system.h"

// Maps the file system operations onto the C library and POSIX calls, each reporting failure as
// false or an empty text. IsOpenFileNamed treats a stream and a name as the same file when both
// resolve to the same device and inode.
bool RemoveFile(const char* name) { return std::remove(name) == 0; }

bool IsOpenFileNamed(FileStream* stream, const char* name) {
  struct stat open;
  struct stat named;
  return fstat(fileno(reinterpret_cast<FILE*>(stream)), &open) == 0 &&
         stat(name, &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ChangeCurrentDirectory(const char* path) { return chdir(path) == 0; }

std::string CurrentDirectoryText() {
  std::string buffer(256, '\0');
  // getcwd fails with ERANGE while the buffer is too small, so the size doubles from 256 until the
  // path fits; any other error gives an empty text.
  while (getcwd(&buffer[0], buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

bool ReadCurrentDirectory(std::vector<DirectoryEntry>* entries) {
  DIR* directory = opendir(".");
  if (directory == nullptr) return false;
  while (const dirent* entry = readdir(directory)) {
    struct stat status;
    // stat resolves the name against the current directory; a failed stat counts as not a
    // directory.
    entries->push_back(
        {entry->d_name, stat(entry->d_name, &status) == 0 && S_ISDIR(status.st_mode)});
  }
  closedir(directory);
  return true;
}
