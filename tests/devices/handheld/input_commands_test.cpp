/*
 * Tests of the input commands that programs call, run on the simulated handheld. The commands
 * cover key and joystick queries taken from the button word, typed characters, pointer commands,
 * waits and text entry. The fixture's HoldButtons sets the simulated button word, optionally from
 * a given frame on, and Touch sets the touchscreen state. ButtonReads and TouchReads count
 * simulated reads, so several tests check how often a command polled as well as what it returned.
 * Text entry tests also count presented frames and inspect the picture last shown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "devices/commands/input_commands.h"
#include "input_fixture.h"
#include "runtime/project_settings.h"
#include "support/child_programs.h"

namespace {

// Bit positions in the button word; for example Start types Enter (character 10) and B types a
// space (32), as the typing tests show.
constexpr uint32_t kStickUp = uint32_t{1} << 0;
constexpr uint32_t kStickRight = uint32_t{1} << 6;
constexpr uint32_t kStart = uint32_t{1} << 8;
constexpr uint32_t kA = uint32_t{1} << 12;
constexpr uint32_t kB = uint32_t{1} << 13;
constexpr uint32_t kVolumeDown = uint32_t{1} << 16;
constexpr uint32_t kVolumeUp = uint32_t{1} << 17;
constexpr uint32_t kStickClick = uint32_t{1} << 18;

using InputCommandsTest = InputTest;

// ---- Keys and joysticks ---------------------------------------------------------------------

TEST_F(InputCommandsTest, KeyDownTakesTheCodeModulo256AfterTruncation) {
  // Start is held, so its scan code 28 is down.
  HoldButtons(kStart);
  struct {
    double code;
    double down;
  } const cases[] = {
      {28, 1}, {256 + 28, 1}, {512 + 28, 1}, {28.9, 1}, {29, 0}, {0, 0}, {-228, 0}, {1e12, 0},
  };
  // 28.9 truncates to 28, and 284 and 540 wrap to 28. -228 would also give 28 under a floored
  // modulo, yet it reports up, as does 1e12.
  for (const auto& c : cases) EXPECT_EQ(CmdKeyDown(c.code), c.down) << c.code;
}

TEST_F(InputCommandsTest, KeyDownPollsTheButtonsEachTime) {
  HoldButtons(kStickUp);
  // Scan code 200 belongs to stick up; each call reads the buttons again, so releasing shows at
  // once without a Poll.
  EXPECT_EQ(CmdKeyDown(200), 1);
  HoldButtons(0);
  EXPECT_EQ(CmdKeyDown(200), 0);
}

TEST_F(InputCommandsTest, JoystickButtonsOutsideTheRangeAreUp) {
  HoldButtons(kA | kStart);
  // Button queries read the word stored by the last Poll, so the test polls once here.
  gInput->Poll();
  EXPECT_EQ(CmdJoystickButton(0, 0), 1);
  // Button 5 is down, 1 is up, and 5.7 truncates to 5.
  EXPECT_EQ(CmdJoystickButton(0, 5), 1);
  EXPECT_EQ(CmdJoystickButton(0, 1), 0);
  EXPECT_EQ(CmdJoystickButton(0, 5.7), 1);
  EXPECT_EQ(CmdJoystickButton(300, 0), 1);  // the handheld has one joystick, whatever asked
  // These button numbers report up, including ones far outside the int range.
  for (double button : {32.0, -1.0, 1e10, -1e10}) EXPECT_EQ(CmdJoystickButton(0, button), 0);
}

TEST_F(InputCommandsTest, TheStickIsACentredHatAndASmallAxis) {
  // Bit 11 is held besides stick right and B; the expected values below check what each query
  // takes from the word.
  HoldButtons(kStickRight | kB | uint32_t{1} << 11);
  gInput->Poll();
  EXPECT_EQ(CmdJoystickHatX(0), 0);
  EXPECT_EQ(CmdJoystickHatY(0), 0);
  // Axis values are the state's small integers divided by 32767, so a pushed axis reads 1 / 32767
  // rather than near 1.
  EXPECT_DOUBLE_EQ(CmdJoystickAxisX(0), 1 / 32767.0);
  EXPECT_EQ(CmdJoystickAxisY(0), 0);
  EXPECT_EQ(CmdJoystickAxisZ(0), 0);
  EXPECT_DOUBLE_EQ(CmdJoystickAxisRX(0), 1 / 32767.0);  // R
  EXPECT_EQ(CmdJoystickAxisRY(0), 0);
  EXPECT_EQ(CmdJoystickAxisRZ(0), 0);
  // Pre-filled with -5 so the test sees that every output is written.
  double x = -5, y = -5, button0 = -5, button1 = -5;
  CmdReadJoystick(&x, &y, &button0, &button1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(button0, 0);
  EXPECT_EQ(button1, 1);  // B
}

TEST_F(InputCommandsTest, OneJoystickNamedGP2X) {
  EXPECT_EQ(CmdJoystickCount(), 1);
  EXPECT_STREQ(CmdJoystickName(0).CStr(), "GP2X");
  EXPECT_STREQ(CmdJoystickName(1).CStr(), "");
  // Force feedback is accepted for the one joystick and must return without effect.
  CmdJoystickForceFeedback(0, 100, 1, 1);  // nothing to feel on the handheld
}

// ---- Typing and the pointer -----------------------------------------------------------------

TEST_F(InputCommandsTest, TypedCharacterAsOneCharacterText) {
  HoldButtons(kStart);
  // The held Start types "\n" once; the second call is empty until Start is released and pressed
  // again.
  EXPECT_STREQ(CmdGetTypedChar().CStr(), "\n");
  EXPECT_EQ(CmdGetTypedChar().Length(), 0);
  HoldButtons(kStickUp);
  const BasicString up = CmdGetTypedChar();
  EXPECT_EQ(up.Length(), 1);
  // Character 200, from stick up, is stored as it is even though it lies above 127.
  EXPECT_EQ(up.CharAt(0), 200);
}

TEST_F(InputCommandsTest, MouseStateKeepsThePointerOnTheScreen) {
  // Button up and off the screen, so the position the program sets stands.
  Touch(0, 500, 500);  // off the screen: the pointer is where the program put it
  struct {
    double x, y;
    double limitedX, limitedY;
  } const cases[] = {{400, -5, 319, 0}, {-1e12, 1e12, 0, 239}, {12.9, 34.2, 12, 34}};
  for (const auto& c : cases) {
    CmdSetMousePosition(c.x, c.y);
    double x, y, button1, button2;
    CmdMouseState(&x, &y, &button1, &button2);
    EXPECT_EQ(x, c.limitedX) << c.x;
    EXPECT_EQ(y, c.limitedY) << c.y;
    EXPECT_EQ(gInput->pointerX, c.limitedX);  // stored back
    EXPECT_EQ(gInput->pointerY, c.limitedY);
    EXPECT_EQ(button1, 0);
    EXPECT_EQ(button2, 0);
  }
  // A pressed on-screen touch replaces the set position.
  Touch(1, 50, 60);
  double x, y, button1, button2;
  CmdMouseState(&x, &y, &button1, &button2);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(button1, 1);
}

TEST_F(InputCommandsTest, MouseAxesGiveMovementAndButtons) {
  Touch(1, 150, 120);
  // The pointer starts at (100, 100), so x moved by 50. Each axis query reads the touch again,
  // which is why the y axis, read second, already shows no movement.
  EXPECT_EQ(CmdMouseAxis(0), 50);  // moved from (100, 100)
  EXPECT_EQ(CmdMouseAxis(1), 0);   // a second read: no movement since
  EXPECT_EQ(CmdMouseAxis(2), 0);
  // Axis 3 gives the first button.
  EXPECT_EQ(CmdMouseAxis(3), 1);
  EXPECT_EQ(CmdMouseAxis(4), 0);
  EXPECT_EQ(CmdMouseAxis(5), 0);
  // Axis numbers outside 0 to 5 give 0.
  for (double other : {6.0, -1.0, 1e10}) EXPECT_EQ(CmdMouseAxis(other), 0) << other;
}

TEST_F(InputCommandsTest, ShowPointerStoresTheFlag) {
  // Any nonzero value such as 0.5 stores 1.
  CmdShowPointer(0.5);
  EXPECT_EQ(gInput->pointerVisible, 1);
  CmdShowPointer(0);
  EXPECT_EQ(gInput->pointerVisible, 0);
}

// ---- Waiting --------------------------------------------------------------------------------

TEST_F(InputCommandsTest, WaitForAnyInputGivesUpAfterFifteenQuietRounds) {
  // The first wait absorbs any pointer change since an earlier wait, so the measured wait starts
  // quiet.
  WaitForAnyInput();  // the pointer may differ from what the last wait saw
  const int before = ButtonReads();
  WaitForAnyInput();
  // Each round polls once and then once per scan code 0 to 254.
  EXPECT_EQ(ButtonReads() - before, 15 * 256);
}

TEST_F(InputCommandsTest, WaitForAnyInputReturnsAtAHeldButton) {
  WaitForAnyInput();
  HoldButtons(kVolumeUp);
  const int before = ButtonReads();
  WaitForAnyInput();
  // The held volume button ends the first round early, before all 256 reads.
  EXPECT_LT(ButtonReads() - before, 256);
}

TEST_F(InputCommandsTest, WaitForAnyInputReturnsWhenThePointerMoves) {
  WaitForAnyInput();
  Touch(1, 10, 20);
  const int before = ButtonReads();
  WaitForAnyInput();
  // Exactly one full round: the moved pointer is only noticed after the round's scan codes, and it
  // is stored.
  EXPECT_EQ(ButtonReads() - before, 256);  // one round
  EXPECT_EQ(gInput->pointerX, 10);
}

TEST_F(InputCommandsTest, QuitButtonsDuringAWaitEndTheProgramNormally) {
  // Threadsafe death tests run the block in a fresh child process.
  UseThreadsafeDeathTests();
  HoldButtons(kVolumeUp | kVolumeDown);
  // Debug mode makes the normal end print its "-End On Line" report.
  gProjectSettings.debug = 1;
  // stdout is joined to stderr, where EXPECT_EXIT looks for the text; "returned" and exit code 3
  // would show a wait that came back instead of ending the program.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        WaitForAnyInput();
        std::puts("returned");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "-End On Line\n0\n");
  // Reset in the parent, since only the child ended.
  gProjectSettings.debug = 0;
}

TEST_F(InputCommandsTest, WithoutQuittingByButtonsTheQuitButtonsAreJustKeys) {
  CmdSetEscEnds(0);
  HoldButtons(kVolumeUp | kVolumeDown);
  WaitForAnyInput();
  // With quitting by buttons off, the two volume buttons simply hold scan code 1.
  EXPECT_EQ(CmdKeyDown(1), 1);
}

TEST_F(InputCommandsTest, WaitKeyWaitsForACharacter) {
  // Nothing for the first reads, then Start.
  gp2x::sim::QueueButtonReads(std::vector<gp2x::sim::ButtonRead>(600, {0, 4}));
  HoldButtons(kStart);
  CmdWaitKey();
  EXPECT_GT(ButtonReads(), 600);
  EXPECT_EQ(gInput->lastTypedChar, 10);
}

TEST_F(InputCommandsTest, WaitKeyReturnsAtOnceForAHeldNewCharacter) {
  HoldButtons(kB);
  const int before = ButtonReads();
  CmdWaitKey();
  // One read types the space from B, and the next shows no new character.
  EXPECT_EQ(ButtonReads() - before, 2);  // typed, then reported no more
}

TEST_F(InputCommandsTest, WaitMouseWaitsForReleaseAndPressAgain) {
  Touch(1, 10, 10);  // pressed again once the queued reads are done
  // Five pressed reads of 16 bytes each (a full touch read), then ten released ones. The wait
  // needs the release and then the later press from Touch, so it must read past all 15.
  std::vector<gp2x::sim::TouchRead> reads(5, {{1, 10, 10}, 16});
  reads.resize(15, {{0, 10, 10}, 16});
  gp2x::sim::QueueTouchReads(reads);
  CmdWaitMouse();
  EXPECT_GT(TouchReads(), 15);
}

// ---- Text entry -----------------------------------------------------------------------------

TEST(TypedText, BackspaceDeletesTheLastCharacterAndOthersAreAppended) {
  BasicString text;
  // A backspace on empty text is ignored rather than failing.
  ApplyTypedChar(&text, 8);
  EXPECT_STREQ(text.CStr(), "");
  ApplyTypedChar(&text, 'a');
  ApplyTypedChar(&text, 200);
  ApplyTypedChar(&text, 'b');
  EXPECT_EQ(text.Length(), 3);
  EXPECT_EQ(text.CharAt(1), 200);
  ApplyTypedChar(&text, 8);
  ApplyTypedChar(&text, 8);
  EXPECT_STREQ(text.CStr(), "a");
}

class TextEntryTest : public InputTest {
 protected:
  // Holds the words one frame each from the next frame on, then Enter.
  void TypeFromNextFrame(std::initializer_list<uint32_t> words) {
    // Frame numbers count from the next frame, so word k is held in frame k and Enter in the frame
    // after the last word.
    int frame = 1;
    for (uint32_t word : words) HoldButtons(word, frame++);
    HoldButtons(kStart, frame);
  }

  // Lit pixels of the shown picture inside the rectangle.
  static int LitPixels(int left, int top, int right, int bottom) {
    const std::vector<uint16_t>& shown = gp2x::sim::ShownPicture();
    int lit = 0;
    for (int y = top; y < bottom; ++y) {
      // Any nonzero value counts as lit.
      for (int x = left; x < right; ++x) lit += shown[y * kWidth + x] != 0;
    }
    return lit;
  }
};

TEST_F(TextEntryTest, TypedCharactersAreAppendedFrameByFrameUntilEnter) {
  // B types a space, 0 releases it, B types another, A types ',', the second A is still held and
  // types nothing, then Enter ends the entry, giving "Hi  ,".
  TypeFromNextFrame({kB, 0, kB, kA, kA});
  BasicString text = "Hi";
  const int framesBefore = gp2x::sim::FramesPresented();
  CmdInputText(text, 40.7, 50.2);
  EXPECT_STREQ(text.CStr(), "Hi  ,");
  // The first frame and one for each round before Enter.
  EXPECT_EQ(gp2x::sim::FramesPresented() - framesBefore, 6);
  // Screen 3, used to hold the grabbed picture during entry, has no pixels afterwards.
  EXPECT_FALSE(device_->backEnd->Screen(3)->HasPixels());  // given back
}

TEST_F(TextEntryTest, TheTextIsShownOverTheScreenAsItWas) {
  // The white block is drawn before entry and must appear in every frame shown.
  device_->FillRect(0, 0, 10, 10, 0xFFFFFF);
  TypeFromNextFrame({kB});
  BasicString text = "Name";
  CmdInputText(text, 40, 50);
  // The last frame shown: the picture grabbed at the start and the edited text with cursor.
  EXPECT_EQ(LitPixels(0, 0, 10, 10), 100);
  EXPECT_GT(LitPixels(40, 50, 40 + 4 * 8, 58), 0);
  // Apart from the block and the text row, everything shown stays black.
  EXPECT_EQ(LitPixels(10, 0, kWidth, 50) + LitPixels(0, 58, kWidth, kHeight), 0);
}

TEST_F(TextEntryTest, NumberEntryReadsTheTypedText) {
  // The stick click types character 57, which is '9', so two clicks separated by a release give
  // "99".
  TypeFromNextFrame({kStickClick, 0, kStickClick});
  EXPECT_EQ(CmdInputNumber(0, 0), 99);
}

TEST_F(TextEntryTest, NumberEntryWithoutDigitsIsZero) {
  // A types ',' only, so no number can be read.
  TypeFromNextFrame({kA});
  EXPECT_EQ(CmdInputNumber(0, 0), 0);
}

TEST_F(TextEntryTest, PromptedEntryGivesTheWholeText) {
  // B types a space (32).
  TypeFromNextFrame({kB});
  EXPECT_STREQ(CmdInputWithPrompt().CStr(), "File: ");
}

}  // namespace
