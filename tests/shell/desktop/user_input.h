#pragma once
// What the tests of the desktop's waiting commands need around a wait that runs on the main
// thread: input that comes from another thread while it waits, and a limit after which a wait
// that never returns ends the test program as a failure instead of hanging it.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

// Does the action on a thread of its own after the delay; the destructor waits for it.
class InputLater {
 public:
  InputLater(DWORD delayMs, std::function<void()> action);
  ~InputLater();
  InputLater(const InputLater&) = delete;
  InputLater& operator=(const InputLater&) = delete;

  // The action has begun (it is marked before it is carried out, so a wait that returns on it
  // always finds it marked).
  bool Began() const { return began_; }

 private:
  static DWORD WINAPI Run(void* later);

  DWORD delayMs_;
  std::function<void()> action_;
  std::atomic<bool> began_{false};
  HANDLE thread_ = nullptr;
};

// Ends the process with a failure when it is still alive after limitMs.
class WaitLimit {
 public:
  WaitLimit(DWORD limitMs, std::string what);
  ~WaitLimit();
  WaitLimit(const WaitLimit&) = delete;
  WaitLimit& operator=(const WaitLimit&) = delete;

 private:
  static DWORD WINAPI Watch(void* limit);

  DWORD limitMs_;
  std::string what_;
  HANDLE done_ = nullptr;
  HANDLE thread_ = nullptr;
};

// Pumps the screen window's messages until the condition holds; whether it did within 3 s.
bool PumpScreenUntil(const std::function<bool()>& condition);

// Makes the window the foreground one, where injected input reaches it; whether it became so.
bool BringToFront(HWND window);

// Puts the system cursor in the middle of the window's client area, where a press of a mouse
// button reaches no caption or border.
void PutCursorInClientArea(HWND window);
