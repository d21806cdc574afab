/*
 * Tests of the handheld InputDevice and its back end on the simulated hardware. They cover opening
 * the GPIO button port and the wm97xx touchscreen, polling the button word, reading touches,
 * calibrating them from the pointercal file onto the pointer, and turning held buttons into typed
 * characters. Output captures what a call prints, and the simulator's record counts reads. Missing
 * devices and short reads come from SetInputDevicesPresent and queued reads, and every failure
 * prints a message and leaves nothing held or moved.
 */
#include <gtest/gtest.h>

#include "devices/handheld/input_device_back_end.h"
#include "input_fixture.h"
#include "platform/gp2x_sim/gp2x_sim.h"

namespace {

constexpr uint32_t kStart = uint32_t{1} << 8;
constexpr uint32_t kA = uint32_t{1} << 12;
constexpr uint32_t kB = uint32_t{1} << 13;

using InputDeviceTest = InputTest;

TEST_F(InputDeviceTest, OpenFindsBothDevicesQuietlyAndHasOneJoystick) {
  // Opening prints nothing when both devices are present.
  EXPECT_EQ(openInputOutput_, "");
  EXPECT_GT(gInput->backEnd->buttonPort, 0);
  EXPECT_GT(gInput->backEnd->touchscreen, 0);
  EXPECT_EQ(gInput->GetJoystickCount(), 1);
  EXPECT_EQ(gInput->backEnd->buttonWord, 0u);
  // The pointer starts at (100, 100); later movement tests measure from here.
  EXPECT_EQ(gInput->pointerX, 100);
  EXPECT_EQ(gInput->pointerY, 100);
}

TEST_F(InputDeviceTest, MissingDevicesAreReportedAndTheirReadsFail) {
  // A separate device, so the fixture's open gInput is not disturbed.
  InputDevice device;
  gp2x::sim::SetInputDevicesPresent(false, false);
  EXPECT_EQ(Output([&] { device.Open(nullptr, 0); }),
            "GPIO device not present\nwm97xx device not present\n");
  EXPECT_LT(device.backEnd->buttonPort, 0);
  EXPECT_LT(device.backEnd->touchscreen, 0);
  EXPECT_EQ(Output([&] { device.Poll(); }), "GPIO READ ERROR\n");
  EXPECT_EQ(device.backEnd->buttonWord, 0u);
  MouseState mouse;
  EXPECT_EQ(device.ReadMouse(&mouse), 0);
  // No read reached the simulator: failed ports are never read.
  EXPECT_EQ(gp2x::sim::GetRecord().buttonReads, 0);
  EXPECT_EQ(gp2x::sim::GetRecord().touchReads, 0);
}

TEST_F(InputDeviceTest, PollReadsTheButtonWordOnce) {
  HoldButtons(kA | kB);
  const int before = ButtonReads();
  EXPECT_EQ(Output([] { gInput->Poll(); }), "");
  EXPECT_EQ(gInput->backEnd->buttonWord, kA | kB);
  // Each Poll reads the port exactly once.
  EXPECT_EQ(ButtonReads(), before + 1);
}

TEST_F(InputDeviceTest, AShortOrFailedReadIsReportedAndLeavesNoButtonsHeld) {
  HoldButtons(kA);
  // A full read is 4 bytes; 2 is short, 0 is empty and -1 is an error.
  for (int bytes : {2, 0, -1}) {
    gp2x::sim::QueueButtonReads({{kStart | kB, bytes}});
    EXPECT_EQ(Output([] { gInput->Poll(); }), "GPIO READ ERROR\n") << bytes;
    // After a failed read no button stays held, not even the previously held A.
    EXPECT_EQ(gInput->backEnd->buttonWord, 0u) << bytes;
    // The queued bad read is used once, and this Poll reads the held A again.
    gInput->Poll();  // the next frame reads again
    EXPECT_EQ(gInput->backEnd->buttonWord, kA) << bytes;
  }
}

TEST_F(InputDeviceTest, ClosedPortsAreNotReadAndThePointerIsShownAgain) {
  // Closing sets both ports to 0 and shows the pointer again.
  gInput->Close();
  EXPECT_EQ(gInput->pointerVisible, 1);
  EXPECT_EQ(gInput->backEnd->buttonPort, 0);
  EXPECT_EQ(gInput->backEnd->touchscreen, 0);
  const int reads = ButtonReads();
  EXPECT_EQ(Output([] { gInput->Poll(); }), "GPIO READ ERROR\n");
  EXPECT_EQ(ButtonReads(), reads);
  // Without a touchscreen the pointer state is all 0 and the read counts as done.
  MouseState mouse;
  mouse.dx = 5;
  // The read still reports success, and stale values such as dx 5 are cleared.
  EXPECT_EQ(gInput->ReadMouse(&mouse), 1);
  EXPECT_EQ(mouse.dx, 0);
  EXPECT_EQ(mouse.button1, 0);
}

TEST_F(InputDeviceTest, JoystickNameForTheOneJoystickOnly) {
  BasicString name;
  gInput->GetJoystickName(0, &name);
  EXPECT_STREQ(name.CStr(), "GP2X");
  // Only index 0 has a name; 1, -1 and 255 get empty text.
  for (int index : {1, -1, 255}) {
    gInput->GetJoystickName(index, &name);
    EXPECT_STREQ(name.CStr(), "") << index;
  }
}

TEST_F(InputDeviceTest, ReadJoystickIgnoresTheIndex) {
  HoldButtons(kA | uint32_t{1} << 6);
  gInput->Poll();
  for (int index : {0, 3, -7}) {
    JoystickState state;
    // Bit 6 gives x = 1 and A gives button 0 whatever the index.
    EXPECT_EQ(gInput->ReadJoystick(index, &state), 1) << index;  // its one joystick is read
    EXPECT_EQ(state.x, 1) << index;
    EXPECT_EQ(state.buttons[0], 1) << index;
  }
}

// ---- Touch ----------------------------------------------------------------------------------

// The pointer after one touch at the raw position with the calibration file given.
struct TouchCase {
  // Text of the calibration file, as the simulator serves it.
  const char* pointercal;  // null: no file
  uint16_t rawX;
  uint16_t rawY;
  // Expected pointer after the touch.
  int32_t x;
  int32_t y;
};

TEST_F(InputDeviceTest, TouchPositionsAreCalibratedByTheFileOrTheDefaults) {
  const TouchCase cases[] = {
      // Defaults: (-1501397 + 1000 * 6203) >> 16 and (16132680 - 2000 * 4200) >> 16.
      {nullptr, 1000, 2000, 71, 117},
      {"65536 0 0 0 65536 0 65536\n", 17, 230, 17, 230},
      // A divisor other than 65536 divides, truncating toward zero.
      {"2 0 10 0 3 -20 4", 101, 7, 53, 0},
      // Numbers the file lacks keep their defaults; so does everything after a non-number.
      {"65536 0 0", 10, 2000, 10, 117},
      {"65536 0 0 x 9 9 9", 10, 2000, 10, 117},
      // A divisor of 0 cannot place a touch: the whole file is passed over.
      {"65536 0 0 0 65536 0 0", 1000, 2000, 71, 117},
      {"", 1000, 2000, 71, 117},
  };
  // Worked case: with the file "2 0 10 0 3 -20 4" and raw (101, 7), x = (2 * 101 + 0 * 7 + 10) / 4
  // = 53 and y = (0 * 101 + 3 * 7 - 20) / 4 = 1/4, truncated to 0.
  for (const TouchCase& c : cases) {
    gp2x::sim::SetPointercal(c.pointercal);
    InputDevice device;
    // Each case opens a new device, which reads the file served at that moment.
    device.Open(nullptr, 0);
    Touch(1, c.rawX, c.rawY);
    MouseState mouse;
    EXPECT_EQ(device.ReadMouse(&mouse), 1);
    const char* file = c.pointercal != nullptr ? c.pointercal : "(none)";
    EXPECT_EQ(device.pointerX, c.x) << file;
    EXPECT_EQ(device.pointerY, c.y) << file;
    EXPECT_EQ(mouse.button1, 1) << file;
  }
}

TEST_F(InputDeviceTest, HugeCalibrationNumbersAreLimitedNotOverflowed) {
  gp2x::sim::SetPointercal("99999999999 0 -99999999999 0 65536 0 3");
  InputDevice device;
  device.Open(nullptr, 0);
  // 99999999999 is limited to INT32_MAX and -99999999999 to INT32_MIN when read.
  EXPECT_EQ(gTouchCalibration.a[0], INT32_MAX);
  EXPECT_EQ(gTouchCalibration.a[2], INT32_MIN);
  Touch(1, 65535, 10);
  MouseState mouse;
  EXPECT_EQ(device.ReadMouse(&mouse), 1);
  // x then comes out far beyond 319, so the touch is treated as off the screen.
  EXPECT_EQ(device.pointerX, 100);  // far off the screen: the pointer stays
}

TEST_F(InputDeviceTest, ATouchOnTheScreenMovesThePointerAndGivesTheMovement) {
  // Raw positions map to themselves under the fixture's calibration, so the touch lands on (130,
  // 90).
  Touch(1, 130, 90);
  MouseState mouse;
  ASSERT_EQ(gInput->ReadMouse(&mouse), 1);
  EXPECT_EQ(mouse.button1, 1);
  EXPECT_EQ(mouse.button2, 0);
  EXPECT_EQ(mouse.button3, 0);
  EXPECT_EQ(mouse.dx, 30);
  // Movement from (100, 100): 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(mouse.dy, -10);
  EXPECT_EQ(gInput->pointerX, 130);
  EXPECT_EQ(gInput->pointerY, 90);
  ASSERT_EQ(gInput->ReadMouse(&mouse), 1);
  EXPECT_EQ(mouse.dx, 0);  // no movement since
  EXPECT_EQ(mouse.dy, 0);
}

TEST_F(InputDeviceTest, TouchesOffTheScreenLeaveThePointer) {
  // 320 and 240 are one past the screen's last column and row, so these touches are ignored.
  for (auto [x, y] : {std::pair{320, 10}, {10, 240}, {400, 500}}) {
    Touch(0, uint16_t(x), uint16_t(y));
    MouseState mouse;
    ASSERT_EQ(gInput->ReadMouse(&mouse), 1);
    EXPECT_EQ(mouse.dx, 0);
    EXPECT_EQ(gInput->pointerX, 100);
    EXPECT_EQ(gInput->pointerY, 100);
  }
  // The last on-screen pixel is accepted and moves the pointer even without a press.
  Touch(0, 319, 239);
  MouseState mouse;
  gInput->ReadMouse(&mouse);
  EXPECT_EQ(mouse.button1, 0);
  EXPECT_EQ(gInput->pointerX, 319);
  EXPECT_EQ(gInput->pointerY, 239);
}

TEST_F(InputDeviceTest, OutsideANewFrameTheLastMovementRepeatsAndThePointerStays) {
  Touch(1, 110, 120);
  MouseState mouse;
  gInput->ReadMouse(&mouse);
  // With newFrame cleared, a read repeats the last movement (10, 20, from (100, 100) to (110,
  // 120)) and keeps the pointer. The button still comes from the current touch.
  gInput->newFrame = 0;
  Touch(1, 200, 200);
  ASSERT_EQ(gInput->ReadMouse(&mouse), 1);
  EXPECT_EQ(mouse.dx, 10);
  EXPECT_EQ(mouse.dy, 20);
  EXPECT_EQ(mouse.button1, 1);
  EXPECT_EQ(gInput->pointerX, 110);
}

TEST_F(InputDeviceTest, AShortTouchReadFails) {
  Touch(1, 10, 10);
  // 6 bytes is short of the 16 of a full touch read, so the read fails and the pointer stays.
  gp2x::sim::QueueTouchReads({{{1, 50, 60}, 6}});
  MouseState mouse;
  EXPECT_EQ(gInput->ReadMouse(&mouse), 0);
  EXPECT_EQ(gInput->pointerX, 100);
  EXPECT_EQ(gInput->MouseButtonDown(), 1);  // the next read is whole again
}

// ---- Typing ---------------------------------------------------------------------------------

TEST_F(InputDeviceTest, AHeldButtonTypesItsCharacterOnce) {
  HoldButtons(kStart);
  EXPECT_EQ(gInput->GetTypedChar(), 10);
  EXPECT_EQ(gInput->GetTypedChar(), 0);
  // AnyKeyDown reports 0 while Start is still held after being typed, and 1 once Start is pressed
  // again after a release.
  EXPECT_EQ(gInput->AnyKeyDown(), 0);
  HoldButtons(0);
  EXPECT_EQ(gInput->GetTypedChar(), 0);
  HoldButtons(kStart);  // released in between: typed again
  EXPECT_EQ(gInput->AnyKeyDown(), 1);
  // Switching straight to a button with another character types it without a release.
  HoldButtons(kB);  // another character at once
  EXPECT_EQ(gInput->GetTypedChar(), 32);
}

TEST_F(InputDeviceTest, ButtonsTypeTheCharacterOfTheirFirstScanCodeThatHasOne) {
  struct {
    uint32_t word;
    int character;
  } const cases[] = {
      {kB, 32},                        // D (32) before X (45)
      {kA, 44},                        // A (30) types nothing, Z (44) does
      {uint32_t{1} << 18, 57},         // stick click: the bar's code
      {uint32_t{1} << 0, 200},         // stick up
      {uint32_t{1} << 15, 0},          // Y: W (17) and Caps Lock type nothing
      {uint32_t{1} << 10, 0},          // L: left Shift
      {kStart | kB, 10},               // Enter (28) comes before D (32)
      {uint32_t{3} << 16, 201},        // Escape types nothing, Page Up does
  };
  // Releasing and reading once clears the typed state, so each case starts fresh.
  for (const auto& c : cases) {
    HoldButtons(0);
    gInput->GetTypedChar();
    HoldButtons(c.word);
    EXPECT_EQ(gInput->GetTypedChar(), c.character) << std::hex << c.word;
  }
}

TEST_F(InputDeviceTest, TypingReadsTheButtonsAfreshAndReportsShortReads) {
  HoldButtons(kStart);
  // A 1-byte read fails, prints the error and types nothing; the next read sees Start and types
  // Enter (10).
  gp2x::sim::QueueButtonReads({{kB, 1}});
  int typed = -1;
  EXPECT_EQ(Output([&] { typed = gInput->GetTypedChar(); }), "GPIO READ ERROR\n");
  EXPECT_EQ(typed, 0);
  EXPECT_EQ(gInput->GetTypedChar(), 10);
}

}  // namespace
