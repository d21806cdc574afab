#include "shell/handheld/program_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/path_separators.h"

namespace {

constexpr uint32_t kDirectoryBytes = 1024;
constexpr size_t kLinkBytes = 512;

std::string OwnExecutableLink() { return "/proc/" + std::to_string(getpid()) + "/exe"; }

// The process's own file is asked through an opened handle rather than by stat of its link:
// an emulator running the program answers the open with the program's file, whereas stat of
// the link would find the emulator itself. A handle for the path only needs no read right.
bool IsOwnExecutable(const char* path, const std::string& ownLink) {
  struct stat file {};
  struct stat own {};
  const int handle = open(ownLink.c_str(), O_PATH | O_CLOEXEC);
  if (handle < 0) return false;
  const bool opened = fstat(handle, &own) == 0;
  close(handle);
  return opened && stat(path, &file) == 0 && file.st_dev == own.st_dev &&
         file.st_ino == own.st_ino;
}

// The shell puts the path of the command it last started into "_", which need not be this
// program (a wrapper, a later command, any value the caller chose). It counts only when it
// resolves to the very file the process runs.
bool TakeUnderscorePath(const std::string& ownLink, char* buffer) {
  const char* underscore = std::getenv("_");
  if (underscore == nullptr || underscore[0] == '\0') return false;
  char* resolved = realpath(underscore, nullptr);
  if (resolved == nullptr) return false;
  const bool taken =
      std::strlen(resolved) < kDirectoryBytes && IsOwnExecutable(resolved, ownLink);
  if (taken) std::strcpy(buffer, resolved);
  std::free(resolved);
  return taken;
}

void TakeOwnLinkPath(const std::string& ownLink, char* buffer) {
  const ssize_t length = readlink(ownLink.c_str(), buffer, kLinkBytes);
  if (length < 0) {
    buffer[0] = '\0';
    std::puts("exepath via /proc/ failed");
    return;
  }
  buffer[length] = '\0';
  std::printf("exepath via /proc/ = %s\n", buffer);
}

}  // namespace

void FindProgramDirectory(BasicString* directory) {
  char* buffer = directory->GetBuffer(kDirectoryBytes);
  buffer[0] = '\0';
  const std::string ownLink = OwnExecutableLink();
  if (!TakeUnderscorePath(ownLink, buffer)) TakeOwnLinkPath(ownLink, buffer);
  directory->SyncLength();
  CutAtLastSeparator(directory);
}

bool ChangeDirectoryReported(const char* directory) {
  const bool changed = chdir(directory) == 0;
  std::printf("chdir(\"%s\") = %d\n", directory, changed ? 1 : 0);
  return changed;
}
