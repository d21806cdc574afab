#pragma once
// A folder of the fuzzer's own for the files it writes: made in the temporary directory that
// TMPDIR names (else /tmp) and removed with everything in it when the fuzzer exits. A run that
// is ended by a crash or an interrupt leaves it behind.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::string& FuzzWorkFolderPath() {
  static std::string path;
  return path;
}

inline void RemoveFuzzWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FuzzWorkFolderPath(), ignored);
}

// Makes the folder <prefix>-XXXXXX and gives its path with a final '/'. Called once, from the
// fuzzer's initialisation; stops the fuzzer when no folder can be made.
inline std::string MakeFuzzWorkFolder(const char* prefix) {
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::temp_directory_path(error);
  if (error) std::abort();
  std::string pattern = (directory / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(&pattern[0]) == nullptr) std::abort();
  FuzzWorkFolderPath() = pattern;
  std::atexit(RemoveFuzzWorkFolder);
  return pattern + "/";
}
