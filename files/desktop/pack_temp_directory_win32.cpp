// The desktop writes unpacked entries to the system's temporary directory.
#include <windows.h>

#include "files/pack_temp_file.h"

std::string DefaultPackTempDirectory() {
  char directory[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathA(sizeof directory, directory);
  if (length == 0 || length >= sizeof directory) return std::string();
  return std::string(directory, length);
}
