/*
 * Tests the DirectInput keyboard through InputTest. Each test opens input, then injects key
 * presses with HeldKey objects that hold their key for their scope. Injected keys arrive later, so
 * each test waits with WaitUntil until KeyDown shows the scan code before it checks the scan code
 * table, typed characters, shift and the quit key.
 */
#include <gtest/gtest.h>

#include "injected_input.h"
#include "input_fixture.h"

namespace {

using DirectInputKeyboardTest = InputTest;

TEST_F(DirectInputKeyboardTest, OpensWithTheKeyboardsOwnScanCodes) {
  ASSERT_EQ(OpenInput(0), 1);
  ASSERT_NE(gInput->backEnd->keyboard, nullptr);
  // The table maps scan code 21 to itself, whatever letter that key carries.
  EXPECT_EQ(gInput->backEnd->scanCodeTable[21], 21);
  // OpenInput(0) leaves the pointer shown, so no mouse device is created.
  EXPECT_EQ(gInput->backEnd->mouse, nullptr);  // the pointer shows: the system cursor is read
  EXPECT_EQ(gInput->pointerVisible, 1);
}

TEST_F(DirectInputKeyboardTest, InjectedKeysReachTheKeyCommands) {
  ASSERT_EQ(OpenInput(0), 1);
  // The key the keyboard reports as scan code 21 answers 21 whatever its letter.
  const InjectedKey physical21 = {'Y', 21};
  ExpectEachKeyDownAndUp({keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kEnter,
                          keys::kRightShift, keys::kF1, keys::kPageUp, keys::kPageDown,
                          keys::kSpace, keys::kA, physical21});
}

TEST_F(DirectInputKeyboardTest, TwoKeysAtOnceAndOnlyThose) {
  ASSERT_EQ(OpenInput(0), 1);
  HeldKey up(keys::kUp);
  HeldKey right(keys::kRight);
  ASSERT_TRUE(WaitUntil([] { return KeyDown(200) && KeyDown(205); }));
  // Only the two held codes may read as down. None of the listed codes may.
  for (int other : {0, 1, 28, 203, 208, 72, 77}) EXPECT_FALSE(KeyDown(other)) << other;
}

TEST_F(DirectInputKeyboardTest, EscapeIsTheQuitKey) {
  ASSERT_EQ(OpenInput(0), 1);
  EXPECT_EQ(gInput->QuitKeysHeld(), 0);
  HeldKey escape(keys::kEscape);
  EXPECT_TRUE(WaitUntil([] { return gInput->QuitKeysHeld() == 1; }));
}

TEST_F(DirectInputKeyboardTest, AHeldKeyTypesItsCharacterOnce) {
  ASSERT_EQ(OpenInput(0), 1);
  {
    HeldKey a(keys::kA);
    ASSERT_TRUE(WaitUntil([] { return KeyDown(30); }));
    EXPECT_EQ(gInput->GetTypedChar(), 'a');
    // The held key types once. A second GetTypedChar gives 0, and AnyKeyDown does not count the
    // key again.
    EXPECT_EQ(gInput->GetTypedChar(), 0);
    EXPECT_EQ(gInput->AnyKeyDown(), 0);
  }
  ASSERT_TRUE(WaitUntil([] { return !KeyDown(30); }));
  // After release, nothing is typed, and the next press counts as new.
  EXPECT_EQ(gInput->GetTypedChar(), 0);  // nothing held: the memory is reset
  HeldKey a(keys::kA);
  ASSERT_TRUE(WaitUntil([] { return KeyDown(30); }));
  // The new press is reported once by AnyKeyDown and then no more.
  EXPECT_EQ(gInput->AnyKeyDown(), 1);  // typed again
  EXPECT_EQ(gInput->AnyKeyDown(), 0);
}

TEST_F(DirectInputKeyboardTest, ShiftTypesCapitalLetters) {
  ASSERT_EQ(OpenInput(0), 1);
  HeldKey shift(keys::kLeftShift);
  HeldKey q(keys::kQ);
  ASSERT_TRUE(WaitUntil([] { return KeyDown(42) && KeyDown(16); }));
  EXPECT_EQ(gInput->GetTypedChar(), 'Q');
}

TEST_F(DirectInputKeyboardTest, DigitsEnterAndBackspaceType) {
  ASSERT_EQ(OpenInput(0), 1);
  const InjectedKey backspace = {VK_BACK, 14};
  struct {
    InjectedKey key;
    int character;
  } const cases[] = {{keys::kOne, '1'}, {keys::kEnter, 10}, {backspace, 8}, {keys::kSpace, ' '}};
  for (const auto& c : cases) {
    HeldKey held(c.key);
    // Captures c by reference, so each wait checks the current case's scan code.
    ASSERT_TRUE(WaitUntil([&] { return KeyDown(c.key.scanCode); })) << c.character;
    EXPECT_EQ(gInput->GetTypedChar(), c.character);
  }
}

}  // namespace
