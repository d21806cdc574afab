/*
 * Creates the device tests' window on a class registered once per process, shows it, and waits
 * until it is the foreground window. PumpMessages and WaitUntil let a test dispatch its own
 * thread's messages while it polls for injected input to take effect.
 */
#include "test_window.h"

#include <thread>

namespace {

constexpr const char* kClassName = "SkarnfeldDeviceTestWindow";
constexpr auto kPollPause = std::chrono::milliseconds(5);

void RegisterClassOnce(HINSTANCE instance) {
  // The static local runs the lambda only once per process; a failed registration is not tried
  // again.
  static const bool registered = [instance] {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  RegisterClassOnce(instance);
  window_ = CreateWindowA(kClassName, "device test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                          320, 240, nullptr, nullptr, instance, nullptr);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(window_);
  // The wait's result is dropped here; fixtures such as InputTest assert InFront() themselves.
  WaitUntil([this] { return InFront(); });
}

TestWindow::~TestWindow() {
  DestroyWindow(window_);
  // Pumping after DestroyWindow dispatches the destruction messages before the next test makes its
  // window.
  PumpMessages();
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    PumpMessages();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    // The condition is checked after every pump, so it is tried at least once even if the limit
    // has already passed; between tries the thread sleeps 5 ms.
    std::this_thread::sleep_for(kPollPause);
  }
}
