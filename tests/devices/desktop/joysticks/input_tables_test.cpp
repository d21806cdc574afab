/*
 * Checks two conversions in the desktop input code. The first is the scan-code table an
 * InputDevice builds on construction: it maps scan codes to virtual keys, and it maps each code to
 * itself once rebuilt for a DirectInput keyboard. The second is JoystickFromWinmm, which turns a
 * winmm JOYINFOEX report into a JoystickState.
 */
#include <gtest/gtest.h>

#include "devices/desktop/input_device_back_end.h"
#include "devices/desktop/winmm_joystick.h"

namespace {

// Each case pairs a scan code with the entry the default table must hold; the last cases expect 0
// or 255 rather than a key.
TEST(ScanCodeTableTest, WithoutDirectInputScanCodesAnswerVirtualKeys) {
  InputDevice input;
  struct {
    int scanCode;
    int virtualKey;
  } const cases[] = {
      {21, 'Z'},         {44, 'Y'},         {16, 'Q'},          {30, 'A'},        {50, 'M'},
      {2, '1'},          {10, '9'},         {11, '0'},          {0, VK_RETURN},   {28, VK_RETURN},
      {156, VK_RETURN},  {1, VK_ESCAPE},    {14, VK_BACK},      {42, VK_SHIFT},   {54, VK_SHIFT},
      {56, VK_MENU},     {57, VK_SPACE},    {58, 0},            {59, VK_F1},      {68, VK_F10},
      {87, VK_F11},      {88, VK_F12},      {83, VK_DECIMAL},   {181, VK_DIVIDE}, {200, VK_UP},
      {201, VK_PRIOR},   {203, VK_LEFT},    {205, VK_RIGHT},    {208, VK_DOWN},   {209, VK_NEXT},
      {221, VK_APPS},    {84, 255},         {255, 255},         {128, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(input.backEnd->scanCodeTable[c.scanCode], c.virtualKey) << c.scanCode;
  }
}

TEST(ScanCodeTableTest, ADirectInputKeyboardReportsScanCodesItself) {
  InputDevice input;
  // Passing true rebuilds the table as an identity map, since DirectInput already reports scan
  // codes.
  input.BuildScanCodeTable(true);
  for (int code : {0, 21, 44, 200, 255}) EXPECT_EQ(input.backEnd->scanCodeTable[code], code);
}

TEST(WinmmJoystickTest, PositionsAreCentredButtonsAndHatRead) {
  JOYINFOEX reported = {};
  reported.dwXpos = 65535;
  reported.dwYpos = 0;
  reported.dwZpos = 32768;
  reported.dwButtons = 0x81;
  reported.dwPOV = 9000;
  JoystickState state;
  state.rx = 77;  // not winmm's
  state.buttons[8] = 1;
  JoystickFromWinmm(reported, true, &state);
  // Winmm's unsigned 0..65535 is shifted down by 32768: 65535 gives 32767, 0 gives -32768 and
  // 32768 gives 0.
  EXPECT_EQ(state.x, 32767);
  EXPECT_EQ(state.y, -32768);
  EXPECT_EQ(state.z, 0);
  EXPECT_EQ(state.rx, 77);
  EXPECT_EQ(state.hats[0], 9000);
  // 0x81 sets bits 0 and 7, so buttons 0 and 7 read 1; button 8 keeps the 1 set beforehand, as rx
  // keeps 77, so fields winmm does not report stay untouched.
  const uint8_t expectedButtons[9] = {1, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int button = 0; button < 9; ++button) {
    EXPECT_EQ(state.buttons[button], expectedButtons[button]) << button;
  }
}

TEST(WinmmJoystickTest, AJoystickWithoutZReadsZCentred) {
  JOYINFOEX reported = {};
  reported.dwXpos = 32768;
  reported.dwYpos = 32768;
  reported.dwPOV = JOY_POVCENTERED;
  JoystickState state;
  // With the Z flag false, z reads 0 even though dwZpos of 0 would otherwise shift to -32768.
  JoystickFromWinmm(reported, false, &state);
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.y, 0);
  EXPECT_EQ(state.z, 0);
}

}  // namespace
