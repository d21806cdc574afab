#pragma once
// The folder of the running test program, where the helper programs and libraries are built.
#include <windows.h>

#include <string>

inline std::string TestProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/"));
}
