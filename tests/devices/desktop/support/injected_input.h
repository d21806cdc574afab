#pragma once
// Keys and mouse input injected into the system's input stream with SendInput, as a real
// keyboard and mouse would make them.
#include <windows.h>

// A key as the keyboard reports it: its virtual key and its set-1 scan code (extended keys as
// 0x80 + code, the way programs ask for them).
struct InjectedKey {
  WORD virtualKey;
  int scanCode;
};

void PressKey(InjectedKey key);
void ReleaseKey(InjectedKey key);

// Holds the key while it lives.
class HeldKey {
 public:
  explicit HeldKey(InjectedKey key) : key_(key) { PressKey(key_); }
  ~HeldKey() { ReleaseKey(key_); }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  InjectedKey key_;
};

// Moves the mouse by (dx, dy) mickeys.
void MoveMouse(int dx, int dy);
// MOUSEEVENTF_LEFTDOWN and the like.
void SendMouseButton(DWORD buttonEvent);

namespace keys {
inline constexpr InjectedKey kEscape = {VK_ESCAPE, 1};
inline constexpr InjectedKey kOne = {'1', 2};
inline constexpr InjectedKey kQ = {'Q', 16};
inline constexpr InjectedKey kEnter = {VK_RETURN, 28};
inline constexpr InjectedKey kA = {'A', 30};
inline constexpr InjectedKey kLeftShift = {VK_SHIFT, 42};
inline constexpr InjectedKey kRightShift = {VK_SHIFT, 54};
inline constexpr InjectedKey kSpace = {VK_SPACE, 57};
inline constexpr InjectedKey kF1 = {VK_F1, 59};
inline constexpr InjectedKey kUp = {VK_UP, 200};
inline constexpr InjectedKey kPageUp = {VK_PRIOR, 201};
inline constexpr InjectedKey kLeft = {VK_LEFT, 203};
inline constexpr InjectedKey kRight = {VK_RIGHT, 205};
inline constexpr InjectedKey kDown = {VK_DOWN, 208};
inline constexpr InjectedKey kPageDown = {VK_NEXT, 209};
}  // namespace keys
