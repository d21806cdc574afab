#pragma once
// Desktop programs started by a test: what they print, their window, the input sent to them
// and how they end.
#include <windows.h>

#include <string>
#include <vector>

// A Windows path for a path of this machine (the prefix's Z: drive is the root).
std::string WindowsPathOf(const std::string& unixPath);

class StartedProgram {
 public:
  // Starts the program with the arguments in the directory, its standard output read into
  // Lines(). It inherits this process's environment (the temporary directory among it).
  StartedProgram(const std::string& program, const std::string& arguments,
                 const std::string& directory);
  // Ends the program when it still runs.
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return process_ != nullptr; }
  // The program's screen window once it is shown; null when none came within the time.
  HWND WaitForWindow(DWORD timeoutMs);
  // The program past its start-up ("Init OK"), its window brought to the front: keys go to the
  // window in front, and a program whose window is not active waits in its frame step. Null
  // when that did not come within the time (for each of the two waits).
  HWND WaitUntilRunningInFront(DWORD timeoutMs);
  // Whether the program printed the line within the time.
  bool WaitForLine(const std::string& line, DWORD timeoutMs);
  // The exit code; -1 when the program did not end within the time.
  int WaitForExit(DWORD timeoutMs);
  std::vector<std::string> Lines();

 private:
  // Takes what the program printed so far, without waiting: a process the program started
  // (Wine starts its desktop process with the first window) may hold the pipe open after the
  // program ended, so the end of the pipe never comes.
  void TakeOutput();

  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  HANDLE output_ = nullptr;
  std::string text_;
};

// Presses the key of the scan code (0x80 + code for an extended key) and lets it go after the
// time, as a keyboard would send it.
void PressKey(int scanCode, DWORD heldMs);

// Holds the key of the scan code down until Release or the end, whichever comes first.
class HeldKey {
 public:
  explicit HeldKey(int scanCode);
  ~HeldKey();
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  void Release();

 private:
  int scanCode_;
  bool held_ = true;
};

// Holds left Alt and F4 down on the keyboard; releases them when it ends, so that later tests
// start with both keys up.
class HeldAltF4 {
 public:
  HeldAltF4();
  ~HeldAltF4();
  HeldAltF4(const HeldAltF4&) = delete;
  HeldAltF4& operator=(const HeldAltF4&) = delete;
};
