// The handheld's file system operations: the C library and POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "files/file_system.h"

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
    entries->push_back(
        {entry->d_name, stat(entry->d_name, &status) == 0 && S_ISDIR(status.st_mode)});
  }
  closedir(directory);
  return true;
}

namespace {

// The file a link names, which is what a replacement must replace; other names as given.
std::string FollowLink(const char* name) {
  struct stat status;
  if (lstat(name, &status) != 0 || !S_ISLNK(status.st_mode)) return name;
  char* resolved = realpath(name, nullptr);
  if (resolved == nullptr) return name;
  std::string path = resolved;
  std::free(resolved);
  return path;
}

// Asks for the folder's entries to reach the disk, so a rename survives a power cut; a folder
// that cannot be synced only loses that.
void SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

ReplacedFile::Claimed ReplacedFile::Claim(const char* name) {
  Release();
  path_ = FollowLink(name);
  // Not blocking: a pipe without a reader is refused instead of waited for.
  int descriptor = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created_ = descriptor >= 0;
  }
  struct stat status;
  const bool plain = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  if (descriptor >= 0) close(descriptor);
  if (plain) return Claimed::Replace;
  path_.clear();
  return descriptor >= 0 ? Claimed::InPlace : Claimed::Refused;
}

std::string ReplacedFile::Folder() const {
  const size_t separator = path_.rfind('/');
  return separator == std::string::npos ? std::string() : path_.substr(0, separator + 1);
}

bool ReplacedFile::TakeOver(const char* from) {
  struct stat old;
  if (!created_ && stat(path_.c_str(), &old) == 0) chmod(from, old.st_mode & 07777);
  const bool renamed = std::rename(from, path_.c_str()) == 0;
  if (renamed) {
    SyncFolder(Folder());
    created_ = false;
  }
  Release();
  return renamed;
}

void ReplacedFile::Release(bool removeCreated) {
  handle_ = nullptr;  // the handheld keeps no file open for a claim
  if (created_ && removeCreated) unlink(path_.c_str());
  created_ = false;
  path_.clear();
}

bool PathExists(const char* name) {
  struct stat status;
  return lstat(name, &status) == 0 || errno != ENOENT;
}
