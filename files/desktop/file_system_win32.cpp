// The desktop's file system operations: the Win32 calls, which take '/' and '\' alike.
#include <windows.h>

#include "files/file_system.h"

bool RemoveFile(const char* name) { return DeleteFileA(name) != 0; }

bool IsOpenFileNamed(FileStream*, const char*) { return false; }

bool ChangeCurrentDirectory(const char* path) { return SetCurrentDirectoryA(path) != 0; }

// The first call asks for the size including the terminator, and the second returns the length
// without it. A result at or above the buffer size means the path grew between the calls, and the
// empty text is returned.
std::string CurrentDirectoryText() {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  if (needed == 0) return std::string();
  std::string buffer(needed, '\0');
  const DWORD length = GetCurrentDirectoryA(needed, &buffer[0]);
  if (length == 0 || length >= needed) return std::string();
  buffer.resize(length);
  return buffer;
}

bool ReadCurrentDirectory(std::vector<DirectoryEntry>* entries) {
  WIN32_FIND_DATAA found;
  // The search names every entry, subdirectories included. The result is false only when not even
  // a first entry is found.
  const HANDLE search = FindFirstFileA("*.*", &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    entries->push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

ReplacedFile::Claimed ReplacedFile::Claim(const char* name) {
  Release();
  // Opening always, never truncating: a missing file is created, an existing one kept whole.
  const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Claimed::Refused;
  // OPEN_ALWAYS sets ERROR_ALREADY_EXISTS when the file was already there. created_ therefore
  // records whether Claim made the file, so that Release may delete it again.
  created_ = GetLastError() != ERROR_ALREADY_EXISTS;
  // Devices and pipes are not disk files. Their handle is given up and they are written in place,
  // leaving nothing to delete later.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    created_ = false;
    return Claimed::InPlace;
  }
  path_ = name;
  handle_ = file;
  return Claimed::Replace;
}

std::string ReplacedFile::Folder() const {
  // The separator is kept, ':' included for a drive such as C:name, so an appended temporary name
  // lands in the same folder: data\save.dat gives data\.
  const size_t separator = path_.find_last_of("/\\:");
  return separator == std::string::npos ? std::string() : path_.substr(0, separator + 1);
}

bool ReplacedFile::TakeOver(const char* from) {
  // The file is let go just before it is replaced, since a file held open cannot be.
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  const bool moved =
      MoveFileExA(from, path_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  // The target now holds the new bytes, so Release must not delete it as a file that Claim
  // created.
  if (moved) created_ = false;
  Release();
  return moved;
}

void ReplacedFile::Release(bool removeCreated) {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  if (created_ && removeCreated) DeleteFileA(path_.c_str());
  created_ = false;
  path_.clear();
}

bool PathExists(const char* name) {
  if (GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = GetLastError();
  // Only a not-found error means absence; any other failure, such as denied access, counts as
  // existing.
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}
