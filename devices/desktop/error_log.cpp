/*
 * Keeps a text log in the temporary directory: each append opens the file, seeks to its end,
 * writes and closes it.
 */
#include "devices/desktop/error_log.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "runtime/call_trace.h"

namespace {

constexpr DWORD kTempPathBytes = 1024;
constexpr const char* kErrorLogName = "ErrorLog.txt";
constexpr char kLineEnd[] = "\r\n";

bool WriteAll(HANDLE file, const char* bytes, DWORD count) {
  DWORD written = 0;
  return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

}  // namespace

std::string ErrorLogPath() {
  char directory[kTempPathBytes] = {};
  const DWORD length = GetTempPathA(kTempPathBytes, directory);
  // When GetTempPathA fails with 0 or reports a length of kTempPathBytes or more, no directory is
  // kept and the path is the bare file name.
  std::string path(directory, length < kTempPathBytes ? length : 0);
  path += kErrorLogName;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void AppendErrorLog(const char* text) {
  const char* line = text != nullptr ? text : "null";
  const HANDLE file = CreateFileA(ErrorLogPath().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  // The CR LF follows only a line written whole, so a failed write adds no line end.
  if (WriteAll(file, line, DWORD(std::strlen(line)))) WriteAll(file, kLineEnd, 2);
  CloseHandle(file);
}

void DeleteErrorLog() {
  TraceCall("DeleteErrorLog");
  DeleteFileA(ErrorLogPath().c_str());
}
