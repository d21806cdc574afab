#include "shell/handheld/program_directory.h"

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

bool SameFile(const char* first, const char* second) {
  struct stat a {};
  struct stat b {};
  return stat(first, &a) == 0 && stat(second, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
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
      std::strlen(resolved) < kDirectoryBytes && SameFile(resolved, ownLink.c_str());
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
