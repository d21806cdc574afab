#include "files/handheld/fopen_case.h"

#include <dirent.h>
#include <strings.h>

#include <cstring>
#include <string>

namespace {

bool OpensForWriting(const char* mode) {
  return std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
}

// The exact name, when it exists for reading and opens with the asked mode.
FILE* OpenExactName(const char* name, const char* mode) {
  FILE* probe = std::fopen(name, "rb");
  if (probe == nullptr) {
    return nullptr;
  }
  std::fclose(probe);
  return std::fopen(name, mode);
}

// The first entry of directory whose name equals baseName in any ASCII letter case, in the
// order the system delivers them; empty when there is none.
bool FindEntryInAnyCase(const std::string& directory, const std::string& baseName,
                        std::string* entryName) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    std::printf("cannot read directory %s - watch case sensitivity for directory names!\n",
                directory.c_str());
    std::puts("fopen_case - bailing out");
    return false;
  }
  bool found = false;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, baseName.c_str()) == 0) {
      *entryName = entry->d_name;
      found = true;
      break;
    }
  }
  closedir(dir);
  if (!found) {
    std::puts("fopen_case - bailing out");
  }
  return found;
}

}  // namespace

FILE* fopen_case(const char* name, const char* mode) {
  if (OpensForWriting(mode)) {
    return std::fopen(name, mode);
  }
  if (FILE* file = OpenExactName(name, mode)) {
    return file;
  }
  std::printf("fopen(\"%s\", \"rb\") failed. Mode is %s\n", name, mode);

  const char* lastSlash = std::strrchr(name, '/');
  std::string directory = ".";
  std::string baseName = name;
  if (lastSlash != nullptr) {
    directory.assign(name, lastSlash);
    baseName = lastSlash + 1;
    std::puts("internal error: relative pathname and non-matching case sensitivity");
  }

  std::string entryName;
  if (!FindEntryInAnyCase(directory, baseName, &entryName)) {
    return nullptr;
  }
  const std::string path = lastSlash != nullptr ? directory + "/" + entryName : entryName;
  FILE* file = std::fopen(path.c_str(), mode);
  std::printf("can open(\"%s\", \"%s\");\n", path.c_str(), mode);
  return file;
}
