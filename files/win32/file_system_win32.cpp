// The desktop's file system operations: the Win32 calls, which take '/' and '\' alike.
#include <windows.h>

#include "files/file_system.h"

// Maps the same operations onto the Win32 ANSI calls; IsOpenFileNamed always answers false here.
bool RemoveFile(const char* name) { return DeleteFileA(name) != 0; }

bool IsOpenFileNamed(FileStream*, const char*) { return false; }

bool ChangeCurrentDirectory(const char* path) { return SetCurrentDirectoryA(path) != 0; }

std::string CurrentDirectoryText() {
  // With no buffer, the call returns the size needed, terminator included.
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  if (needed == 0) return std::string();
  std::string buffer(needed, '\0');
  const DWORD length = GetCurrentDirectoryA(needed, &buffer[0]);
  // A length not below the size asked means the directory changed between the two calls.
  if (length == 0 || length >= needed) return std::string();
  buffer.resize(length);
  return buffer;
}

bool ReadCurrentDirectory(std::vector<DirectoryEntry>* entries) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA("*.*", &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    // FindFirstFileA already filled found with the first entry, so it is recorded before
    // FindNextFileA runs.
    entries->push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}
