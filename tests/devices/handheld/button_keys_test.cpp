/*
 * Tests how the handheld's 32-bit button word becomes a JoystickState, and how that state answers
 * scan codes, the quit check and the character of a scan code. Bits builds a button word from bit
 * numbers. CodesDown turns a word into a joystick state once and then asks ScanCodeDown for every
 * code below kScanCodeCount. Bits 0 to 7 are the stick's eight directions, going round from up.
 * The other bits are the face, shoulder, volume, Start, Select and stick-click buttons.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "devices/handheld/button_keys.h"

using testing::ElementsAreArray;

namespace {

// For example, {16, 17} gives 0x30000.
uint32_t Bits(std::initializer_list<int> bits) {
  uint32_t word = 0;
  for (int bit : bits) word |= uint32_t{1} << bit;
  return word;
}

// Gives the full set of codes reported down, so a test can check the absent codes as well as the
// present ones.
std::set<int> CodesDown(uint32_t word) {
  const JoystickState joystick = JoystickFromButtonWord(word);
  std::set<int> codes;
  for (int code = 0; code < kScanCodeCount; ++code) {
    if (ScanCodeDown(code, joystick)) codes.insert(code);
  }
  return codes;
}

struct StickCase {
  std::initializer_list<int> bits;
  int x;
  int y;
};

TEST(ButtonKeys, StickBitsBecomeAxesAndAStraightDirectionWinsOverADiagonal) {
  // The y axis is -1 for up. {7, 0} is up-right together with up, and it gives (0, -1), so the
  // straight direction wins. {0, 4} and {2, 6} are opposite directions, and they cancel to the
  // centre.
  const StickCase cases[] = {
      {{}, 0, 0},       {{0}, 0, -1},     {{1}, -1, -1},    {{2}, -1, 0},
      {{3}, -1, 1},     {{4}, 0, 1},      {{5}, 1, 1},      {{6}, 1, 0},
      {{7}, 1, -1},     {{7, 0}, 0, -1},  {{1, 0}, 0, -1},  {{5, 6}, 1, 0},
      {{3, 2}, -1, 0},  {{3, 4}, 0, 1},   {{0, 4}, 0, 0},   {{2, 6}, 0, 0},
  };
  for (const StickCase& stick : cases) {
    const JoystickState state = JoystickFromButtonWord(Bits(stick.bits));
    EXPECT_EQ(state.x, stick.x) << testing::PrintToString(std::set<int>(stick.bits));
    EXPECT_EQ(state.y, stick.y) << testing::PrintToString(std::set<int>(stick.bits));
  }
}

TEST(ButtonKeys, ButtonsBecomeJoystickButtonsZeroToTenInTheirOrder) {
  // A, B, X, Y, stick click, Start, Select, the two volume buttons, L, R.
  const int bitOfButton[] = {12, 13, 14, 15, 18, 8, 9, 17, 16, 10, 11};
  // A single bit must set exactly its own button index out of all 32, and it must leave the stick
  // centred.
  for (int button = 0; button < 11; ++button) {
    const JoystickState state = JoystickFromButtonWord(Bits({bitOfButton[button]}));
    for (int other = 0; other < 32; ++other) {
      EXPECT_EQ(state.buttons[other], other == button ? 1 : 0) << button << " " << other;
    }
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
  }
  // Even with every bit set, buttons 11 to 31 stay 0: only eleven buttons are mapped.
  const JoystickState everything = JoystickFromButtonWord(0xFFFFFFFF);
  for (int button = 11; button < 32; ++button) EXPECT_EQ(everything.buttons[button], 0);
}

TEST(ButtonKeys, ShoulderAndVolumeButtonsAreAxesTooAndTheHatStaysCentred) {
  // L and R (bits 10 and 11) drive rx to -1 and +1. Bits 17 and 16 drive rz to +1 and -1. Pressing
  // both buttons of a pair cancels to 0.
  struct {
    uint32_t word;
    int rx;
    int rz;
  } const cases[] = {
      {Bits({10}), -1, 0}, {Bits({11}), 1, 0},  {Bits({10, 11}), 0, 0},
      {Bits({17}), 0, 1},  {Bits({16}), 0, -1}, {Bits({16, 17}), 0, 0},
  };
  for (const auto& c : cases) {
    const JoystickState state = JoystickFromButtonWord(c.word);
    EXPECT_EQ(state.rx, c.rx) << std::hex << c.word;
    EXPECT_EQ(state.rz, c.rz) << std::hex << c.word;
    EXPECT_EQ(state.z, 0);
    EXPECT_EQ(state.ry, 0);
    // A hat value of -1 is what the test name calls centred.
    EXPECT_EQ(state.hats[0], -1);
  }
}

// Every scan code that each button answers, over all 256 codes.
TEST(ButtonKeys, EachButtonAnswersItsScanCodesAndNoOthers) {
  struct {
    const char* button;
    uint32_t word;
    std::set<int> codes;
  } const cases[] = {
      {"nothing", 0, {}},
      {"Start", Bits({8}), {28}},
      {"Select", Bits({9}), {15}},
      {"Y", Bits({15}), {17, 58}},
      {"X", Bits({14}), {29, 31}},
      {"A", Bits({12}), {30, 44}},
      {"B", Bits({13}), {32, 45}},
      {"L", Bits({10}), {42}},
      {"R", Bits({11}), {54}},
      {"stick click", Bits({18}), {57}},
      {"volume 17", Bits({17}), {201}},
      {"volume 16", Bits({16}), {209}},
      {"both volume buttons", Bits({16, 17}), {1, 201, 209}},
      {"stick up", Bits({0}), {200}},
      {"stick down", Bits({4}), {208}},
      {"stick left", Bits({2}), {203}},
      {"stick right", Bits({6}), {205}},
      {"stick up-right", Bits({7}), {200, 205}},
      {"stick down-left", Bits({3}), {203, 208}},
  };
  // ElementsAreArray on the sorted set requires exactly these codes. The two volume buttons held
  // together also report code 1 on top of their own codes.
  for (const auto& c : cases) {
    EXPECT_THAT(CodesDown(c.word), ElementsAreArray(c.codes)) << c.button;
  }
}

TEST(ButtonKeys, QuitButtonsAreTheTwoVolumeButtonsTogether) {
  // Other buttons held as well do not stop the quit check.
  EXPECT_TRUE(QuitButtonsHeld(JoystickFromButtonWord(Bits({16, 17}))));
  EXPECT_TRUE(QuitButtonsHeld(JoystickFromButtonWord(Bits({16, 17, 8}))));
  EXPECT_FALSE(QuitButtonsHeld(JoystickFromButtonWord(Bits({16}))));
  EXPECT_FALSE(QuitButtonsHeld(JoystickFromButtonWord(Bits({17}))));
}

// Backspace-like code 14 gives 8, and codes 28 and 156 both give 10. The listed control, modifier
// and lock codes give 0, and every other code in the table gives its own number.
TEST(ButtonKeys, ScanCodesTypeThemselvesExceptControlModifierAndLockKeys) {
  struct {
    int code;
    int character;
  } const cases[] = {
      {14, 8},   {28, 10},  {156, 10}, {1, 0},     {15, 0},    {31, 0},    {29, 0},
      {42, 0},   {54, 0},   {56, 0},   {58, 0},    {69, 0},    {221, 0},   {32, 32},
      {44, 44},  {57, 57},  {200, 200}, {209, 209}, {255, 255}, {220, 220},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterOfScanCode(c.code), c.character) << c.code;
}

}  // namespace
