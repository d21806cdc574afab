/*
 * Checks the input device with DirectInput absent: Open returns 0 and logs one line, yet keys,
 * typed characters, the quit keys, a hidden pointer, mouse buttons and winmm joystick slots still
 * work through gInput. Injected events reach the window's thread asynchronously, so each check
 * waits with WaitUntil before reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "error_log_reader.h"
#include "injected_input.h"
#include "input_fixture.h"

namespace {

class FallbackInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Removing the log first means ErrorLogLines sees only what this test's Open writes.
    DeleteErrorLog();
  }
};

TEST_F(FallbackInputTest, WithoutDirectInputTheWindowsKeyboardIsRead) {
  // A filled scanCodeTable shows the fallback is set up even though Open reports 0.
  EXPECT_EQ(OpenInput(1), 0);
  EXPECT_EQ(gInput->backEnd->directInput, nullptr);
  EXPECT_EQ(gInput->backEnd->keyboard, nullptr);
  EXPECT_EQ(gInput->backEnd->mouse, nullptr);
  EXPECT_EQ(gInput->backEnd->scanCodeTable[21], 'Z');
  EXPECT_EQ(ErrorLogLines(), std::vector<std::string>{"No DX_Input"});
}

TEST_F(FallbackInputTest, InjectedKeysReachTheKeyCommands) {
  ASSERT_EQ(OpenInput(0), 0);
  ExpectEachKeyDownAndUp({keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kEnter,
                          keys::kRightShift, keys::kF1, keys::kPageUp, keys::kPageDown,
                          keys::kSpace, keys::kA, keys::kEscape});
}

// The table follows a German layout: the Z key is scan code 21, the Y key 44.
TEST_F(FallbackInputTest, ZAndYAnswerTheirGermanScanCodes) {
  ASSERT_EQ(OpenInput(0), 0);
  {
    // The scan code sent is ignored: KeyDown(21) reads virtual key 'Z' through the table, so a Z
    // sent with scan code 44 shows as 21 and leaves 44 up.
    HeldKey z({'Z', 44});
    ASSERT_TRUE(WaitUntil([] { return KeyDown(21); }));
    EXPECT_FALSE(KeyDown(44));
  }
  HeldKey y({'Y', 21});
  ASSERT_TRUE(WaitUntil([] { return KeyDown(44); }));
  EXPECT_FALSE(KeyDown(21));
}

TEST_F(FallbackInputTest, TypedCharactersAndTheQuitKey) {
  ASSERT_EQ(OpenInput(0), 0);
  {
    HeldKey a(keys::kA);
    ASSERT_TRUE(WaitUntil([] { return KeyDown(30); }));
    // A held key gives its character once; a second call while it is still held returns 0.
    EXPECT_EQ(gInput->GetTypedChar(), 'a');
    EXPECT_EQ(gInput->GetTypedChar(), 0);
  }
  ASSERT_TRUE(WaitUntil([] { return !KeyDown(30); }));
  EXPECT_EQ(gInput->GetTypedChar(), 0);
  // Shift makes the typed Q upper case; with Shift, Q and Escape held together, QuitKeysHeld
  // reports 1.
  HeldKey shift(keys::kLeftShift);
  HeldKey q(keys::kQ);
  HeldKey escape(keys::kEscape);
  ASSERT_TRUE(WaitUntil([] { return KeyDown(16) && KeyDown(42); }));
  EXPECT_EQ(gInput->GetTypedChar(), 'Q');
  EXPECT_EQ(gInput->QuitKeysHeld(), 1);
}

TEST_F(FallbackInputTest, AHiddenPointerIsMeasuredFromTheRestingCursor) {
  ASSERT_EQ(OpenInput(1), 0);
  EXPECT_EQ(gInput->pointerVisible, 0);
  // The pointer starts at (100, 100); the read adds the cursor's offset from the resting place and
  // puts the cursor back there: 230 gives dx 30 and 185 gives dy -15, so the rest point is (200,
  // 200).
  gInput->pointerX = 100;
  gInput->pointerY = 100;
  SetCursorPos(230, 185);
  MouseState state = ReadNewFrame();
  EXPECT_EQ(state.dx, 30);
  EXPECT_EQ(state.dy, -15);
  EXPECT_EQ(gInput->pointerX, 130);
  EXPECT_EQ(gInput->pointerY, 85);
  POINT cursor = {};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, InputDevice::BackEnd::kHiddenCursorX);
  EXPECT_EQ(cursor.y, InputDevice::BackEnd::kHiddenCursorY);
  // A second read in the same frame repeats the frame's movement and moves nothing.
  SetCursorPos(260, 260);
  // newFrame is still 0 from the previous read, so this read returns the stored movement and
  // leaves the cursor where it is.
  gInput->ReadMouse(&state);
  EXPECT_EQ(state.dx, 30);
  EXPECT_EQ(state.dy, -15);
  EXPECT_EQ(state.wheel, 0);
  EXPECT_EQ(gInput->pointerX, 130);
  // The next frame measures from the resting place again: the movement accumulates.
  SetCursorPos(190, 200);
  // 190 is 10 left of 200, so pointerX goes from 130 to 120; y 200 adds nothing and pointerY stays
  // 85.
  state = ReadNewFrame();
  EXPECT_EQ(state.dx, -10);
  EXPECT_EQ(gInput->pointerX, 120);
  EXPECT_EQ(gInput->pointerY, 85);
}

TEST_F(FallbackInputTest, MouseButtonsReadAsDown) {
  ASSERT_EQ(OpenInput(0), 0);
  SendMouseButton(MOUSEEVENTF_RIGHTDOWN);
  // Polled because the injected button press arrives asynchronously; the right button shows up as
  // button2 set to 0x80.
  EXPECT_TRUE(WaitUntil([] { return ReadNewFrame().button2 == 0x80; }));
  EXPECT_EQ(gInput->MouseButtonDown(), 1);
  SendMouseButton(MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(WaitUntil([] { return gInput->MouseButtonDown() == 0; }));
}

// Wine has no joystick: winmm names slots it cannot read, which are not counted.
TEST_F(FallbackInputTest, JoysticksWinmmCannotReadAreNotCountedAndReadCentred) {
  ASSERT_EQ(OpenInput(0), 0);
  // The count is 0, yet slots 0 and 1 still read successfully as centred with the hat at -1; slot
  // 2 returns 0 and leaves its state unchanged.
  EXPECT_EQ(gInput->GetJoystickCount(), 0);
  BasicString name("x");
  // The name starts as "x", which shows the call cleared it.
  gInput->GetJoystickName(0, &name);
  EXPECT_STREQ(name.CStr(), "");
  for (int index : {0, 1}) {
    JoystickState state;
    state.x = 99;
    state.hats[0] = 0;
    EXPECT_EQ(gInput->ReadJoystick(index, &state), 1);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.hats[0], -1);
  }
  JoystickState untouched;
  untouched.x = 99;
  EXPECT_EQ(gInput->ReadJoystick(2, &untouched), 0);
  EXPECT_EQ(untouched.x, 99);
  // Only checks that the call returns.
  gInput->ForceFeedback(0, 1, 100, 1, 1);  // nothing to feel, nothing to fail
}

}  // namespace
