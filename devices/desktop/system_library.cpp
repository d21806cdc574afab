/*
 * Loads a library by its full path in the system folder and keeps the module handle until Free or
 * the destructor releases it. Find looks up functions only while a library is loaded.
 */
#include "devices/desktop/system_library.h"

#include <windows.h>

#include <string>

namespace {

constexpr UINT kFolderBytes = 1024;

std::string SystemFolderPath(const char* fileName) {
  char folder[kFolderBytes] = {};
  const UINT length = GetSystemDirectoryA(folder, kFolderBytes);
  // A length at or above the buffer size means the path did not fit. The empty result then makes
  // Load fail without loading anything.
  if (length == 0 || length >= kFolderBytes) return std::string();
  return std::string(folder, length) + "\\" + fileName;
}

}  // namespace

bool SystemLibrary::Load(const char* fileName) {
  // Freed first, so a Load that fails leaves nothing loaded.
  Free();
  const std::string path = SystemFolderPath(fileName);
  if (!path.empty()) module_ = LoadLibraryA(path.c_str());
  return module_ != nullptr;
}

void SystemLibrary::Free() {
  if (module_ != nullptr) FreeLibrary(static_cast<HMODULE>(module_));
  module_ = nullptr;
}

SystemFunction SystemLibrary::Find(const char* functionName) const {
  if (module_ == nullptr) return nullptr;
  return reinterpret_cast<SystemFunction>(
      GetProcAddress(static_cast<HMODULE>(module_), functionName));
}
