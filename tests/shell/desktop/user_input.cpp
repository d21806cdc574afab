/*
 * Helpers for tests that block the main thread in a wait. InputLater runs an action on its own
 * thread after a delay. WaitLimit runs a watchdog thread that ends the process when its object is
 * not destroyed in time. The free functions pump messages or bring a window to the front. Both
 * classes hand this to their thread, so each object must live until its destructor has joined that
 * thread.
 */
#include "tests/shell/desktop/user_input.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "devices/open_gl_rainbows.h"

namespace {
// Limit for both PumpScreenUntil and BringToFront.
constexpr DWORD kPumpLimitMs = 3000;
}  // namespace

InputLater::InputLater(DWORD delayMs, std::function<void()> action)
    : delayMs_(delayMs), action_(std::move(action)) {
  // The thread starts at once; if CreateThread fails, thread_ stays null and the action never
  // runs.
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

InputLater::~InputLater() {
  if (thread_ == nullptr) return;
  // Destroying the object before the delay has passed blocks for the rest of the delay and for the
  // action itself.
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

DWORD WINAPI InputLater::Run(void* later) {
  auto* self = static_cast<InputLater*>(later);
  Sleep(self->delayMs_);
  self->began_ = true;
  self->action_();
  return 0;
}

WaitLimit::WaitLimit(DWORD limitMs, std::string what)
    : limitMs_(limitMs), what_(std::move(what)) {
  // Manual-reset event, initially unset; only the destructor sets it, which releases the watchdog.
  done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

WaitLimit::~WaitLimit() {
  SetEvent(done_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(done_);
}

DWORD WINAPI WaitLimit::Watch(void* limit) {
  auto* self = static_cast<WaitLimit*>(limit);
  // std::_Exit runs no destructors or exit handlers, so the process ends even while the main
  // thread hangs in the wait.
  if (WaitForSingleObject(self->done_, self->limitMs_) == WAIT_OBJECT_0) return 0;
  std::fprintf(stderr, "%s did not return within %lu ms\n", self->what_.c_str(),
               static_cast<unsigned long>(self->limitMs_));
  std::fflush(stderr);
  std::_Exit(4);
}

bool PumpScreenUntil(const std::function<bool()>& condition) {
  const DWORD started = GetTickCount();
  for (;;) {
    gRainbows->PumpMessages();
    // The condition is checked after each pump, so one that already holds returns after a single
    // pump; the unsigned tick subtraction stays correct across a counter wrap.
    if (condition()) return true;
    if (GetTickCount() - started >= kPumpLimitMs) return false;
    Sleep(5);
  }
}

bool BringToFront(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  const DWORD started = GetTickCount();
  while (GetForegroundWindow() != window && GetTickCount() - started < kPumpLimitMs) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
  return GetForegroundWindow() == window;
}

void PutCursorInClientArea(HWND window) {
  RECT client = {};
  GetClientRect(window, &client);
  // The client rectangle starts at 0,0, so a 320 by 240 client area gives (160, 120) before it is
  // turned into screen coordinates.
  POINT middle = {(client.right - client.left) / 2, (client.bottom - client.top) / 2};
  ClientToScreen(window, &middle);
  SetCursorPos(middle.x, middle.y);
}
