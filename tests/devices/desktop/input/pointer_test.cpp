/*
 * Tests the mouse side of input. OpenInput(1) hides the pointer, creates a mouse device at the
 * exclusive foreground level, and moves the pointer by the device's deltas. ShowPointer(1) drops
 * the device to the shared level and places the system cursor at the pointer, after which the
 * pointer follows the cursor. OpenInput(0) reads the system cursor from the start. ReadNewFrame
 * returns each frame's MouseState.
 */
#include <gtest/gtest.h>

#include "injected_input.h"
#include "input_fixture.h"

namespace {

using DirectInputPointerTest = InputTest;

// Gives the cursor in the window's client coordinates, which the pointer uses.
POINT CursorInClient(HWND window) {
  POINT cursor = {};
  GetCursorPos(&cursor);
  ScreenToClient(window, &cursor);
  return cursor;
}

TEST_F(DirectInputPointerTest, AHiddenPointerMovesWithTheMouse) {
  ASSERT_EQ(OpenInput(1), 1);
  ASSERT_NE(gInput->backEnd->mouse, nullptr);
  EXPECT_EQ(gInput->pointerVisible, 0);
  EXPECT_EQ(gInput->backEnd->mouseLevel, input_levels::kExclusiveForeground);
  const int startX = gInput->pointerX;
  const int startY = gInput->pointerY;
  MoveMouse(12, -7);
  int movedX = 0;
  int movedY = 0;
  // Deltas are summed over frames, since the injected move may be reported across several reads.
  // Only their signs are checked, because the distance reported need not be 12 and -7.
  ASSERT_TRUE(WaitUntil([&] {
    const MouseState state = ReadNewFrame();
    movedX += state.dx;
    movedY += state.dy;
    return movedX != 0 && movedY != 0;
  }));
  EXPECT_GT(movedX, 0);
  EXPECT_LT(movedY, 0);
  EXPECT_EQ(gInput->pointerX, startX + movedX);
  EXPECT_EQ(gInput->pointerY, startY + movedY);
}

TEST_F(DirectInputPointerTest, ButtonsReadAsTheMouseReportsThem) {
  ASSERT_EQ(OpenInput(1), 1);
  SendMouseButton(MOUSEEVENTF_LEFTDOWN);
  // 0x80 is the pressed bit of a DirectInput button byte.
  EXPECT_TRUE(WaitUntil([] { return ReadNewFrame().button1 == 0x80; }));
  EXPECT_EQ(gInput->MouseButtonDown(), 1);
  EXPECT_EQ(ReadNewFrame().button2, 0);
  SendMouseButton(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitUntil([] { return gInput->MouseButtonDown() == 0; }));
}

TEST_F(DirectInputPointerTest, ShowingThePointerSharesTheMouseAndPlacesTheCursor) {
  ASSERT_EQ(OpenInput(1), 1);
  gInput->pointerX = 50;
  gInput->pointerY = 60;
  gInput->ShowPointer(1);
  EXPECT_EQ(gInput->pointerVisible, 1);
  EXPECT_EQ(gInput->backEnd->mouseLevel, input_levels::kSharedForeground);
  const POINT cursor = CursorInClient(window_.handle());
  EXPECT_EQ(cursor.x, 50);
  EXPECT_EQ(cursor.y, 60);
  // Now the pointer follows the cursor.
  POINT screen = {70, 90};
  ClientToScreen(window_.handle(), &screen);
  SetCursorPos(screen.x, screen.y);
  const MouseState state = ReadNewFrame();
  EXPECT_EQ(gInput->pointerX, 70);
  EXPECT_EQ(gInput->pointerY, 90);
  // The deltas are the moves from (50, 60) to (70, 90): 20 and 30.
  EXPECT_EQ(state.dx, 20);
  EXPECT_EQ(state.dy, 30);
  gInput->ShowPointer(0);
  EXPECT_EQ(gInput->backEnd->mouseLevel, input_levels::kExclusiveForeground);
}

TEST_F(DirectInputPointerTest, AVisiblePointerIsTheCursor) {
  ASSERT_EQ(OpenInput(0), 1);
  POINT screen = {33, 44};
  ClientToScreen(window_.handle(), &screen);
  SetCursorPos(screen.x, screen.y);
  gInput->pointerX = 13;
  gInput->pointerY = 4;
  MouseState state = ReadNewFrame();
  EXPECT_EQ(gInput->pointerX, 33);
  EXPECT_EQ(gInput->pointerY, 44);
  EXPECT_EQ(state.dx, 20);
  // The deltas are measured from the pointer's (13, 4) to the cursor's (33, 44): 20 and 40.
  EXPECT_EQ(state.dy, 40);
  // Later reads of the frame repeat its movement.
  SetCursorPos(screen.x + 5, screen.y + 5);
  // Reading again within the same frame returns the same deltas. The pointer stays put even though
  // the cursor moved 5 more.
  gInput->ReadMouse(&state);
  EXPECT_EQ(state.dx, 20);
  EXPECT_EQ(state.dy, 40);
  EXPECT_EQ(gInput->pointerX, 33);
}

}  // namespace
