#pragma once
// The input device as start-up makes it (gInput), opened on a foreground test window.
#include <gtest/gtest.h>

#include <initializer_list>

#include "injected_input.h"
#include "test_window.h"
#include "devices/desktop/input_device_back_end.h"

class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.InFront());
    ForgetEarlierKeyPresses();
  }
  void TearDown() override {
    delete gInput;
    gInput = nullptr;
  }

  // Opens gInput on the window, the program hiding the pointer or not, and polls it once as
  // start-up's first frames do (DirectInput may leave the keyboard to be acquired then: keys
  // pressed before that are not seen).
  int OpenInput(int pointerHidden) {
    gInput = new InputDevice();
    const int opened = gInput->Open(window_.handle(), GetModuleHandleA(nullptr), pointerHidden);
    gInput->Poll();
    return opened;
  }

  // Reads the pointer as the first read of a new frame.
  static MouseState ReadNewFrame() {
    gInput->newFrame = 1;
    MouseState state;
    gInput->ReadMouse(&state);
    return state;
  }

  TestWindow window_;

 private:
  // The system marks each key "pressed since the last read" until some program reads it; the
  // keyboard read without DirectInput counts that mark as held, so the keys that earlier test
  // programs pressed would read as held here. One read of every key clears the marks.
  static void ForgetEarlierKeyPresses() {
    for (int virtualKey = 0; virtualKey < 256; ++virtualKey) GetAsyncKeyState(virtualKey);
  }
};

// The key is down as the key commands read it.
inline bool KeyDown(int scanCode) { return gInput->IsKeyDown(scanCode) == 1; }

// Presses and releases each key in turn; the key commands see it go down and up again.
inline void ExpectEachKeyDownAndUp(std::initializer_list<InjectedKey> keys) {
  for (InjectedKey key : keys) {
    PressKey(key);
    EXPECT_TRUE(WaitUntil([&] { return KeyDown(key.scanCode); })) << key.scanCode;
    ReleaseKey(key);
    EXPECT_TRUE(WaitUntil([&] { return !KeyDown(key.scanCode); })) << key.scanCode;
  }
}
