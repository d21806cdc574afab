#pragma once
// A visible top-level window for device tests, made the foreground window so that injected
// keys and mouse input reach its thread and DirectInput's foreground devices can be acquired.
#include <windows.h>

#include <chrono>
#include <functional>

class TestWindow {
 public:
  TestWindow();
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return window_; }
  // Whether the window became the foreground window.
  bool InFront() const { return GetForegroundWindow() == window_; }

 private:
  HWND window_ = nullptr;
};

// Dispatches the thread's pending messages.
void PumpMessages();

// Pumps messages until the condition holds or the time is up; whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::milliseconds(3000));
