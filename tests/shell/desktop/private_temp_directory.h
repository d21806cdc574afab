#pragma once
// A temporary directory of the test's own: the system's temporary directory of this process
// and of the programs it starts, so that error logs of tests that run side by side stay apart.
#include <windows.h>

#include <string>

#include "support/scratch_directory.h"

class PrivateTempDirectory {
 public:
  PrivateTempDirectory() {
    SetEnvironmentVariableA("TMP", WindowsPath().c_str());
    SetEnvironmentVariableA("TEMP", WindowsPath().c_str());
  }
  ~PrivateTempDirectory() {
    SetEnvironmentVariableA("TMP", nullptr);
    SetEnvironmentVariableA("TEMP", nullptr);
  }

  std::string WindowsPath() const { return directory_.path().string(); }
  std::string ErrorLog() const { return ScratchDirectory::Read(directory_.File("ErrorLog.txt")); }
  bool HasErrorLog() const {
    return GetFileAttributesA(directory_.File("ErrorLog.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  void Write(const std::string& name, const std::string& bytes) const {
    directory_.Write(name, bytes);
  }

 private:
  ScratchDirectory directory_;
};
