/*
 * Each call fills one zeroed INPUT record and hands it to SendInput, so every helper injects
 * exactly one event: a key going down or up, a relative mouse move, or a bare mouse button event.
 */
#include "injected_input.h"

namespace {

// Bit 0x80 of InjectedKey::scanCode marks an extended key; it is stripped from wScan and sent as
// KEYEVENTF_EXTENDEDKEY instead, so kUp's 200 goes out as scan code 72 with the extended flag.
constexpr int kExtendedScanCode = 0x80;

void SendKey(InjectedKey key, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key.virtualKey;
  input.ki.wScan = WORD(key.scanCode & ~kExtendedScanCode);
  input.ki.dwFlags = flags | (key.scanCode & kExtendedScanCode ? KEYEVENTF_EXTENDEDKEY : 0);
  SendInput(1, &input, sizeof input);
}

}  // namespace

void PressKey(InjectedKey key) { SendKey(key, 0); }

void ReleaseKey(InjectedKey key) { SendKey(key, KEYEVENTF_KEYUP); }

void MoveMouse(int dx, int dy) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  // Without MOUSEEVENTF_ABSOLUTE, dx and dy are taken as relative motion.
  input.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &input, sizeof input);
}

void SendMouseButton(DWORD buttonEvent) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = buttonEvent;
  SendInput(1, &input, sizeof input);
}
