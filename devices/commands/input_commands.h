#pragma once
// The dialect's input commands: keys by PC scan code, joysticks, the pointer, the waiting
// commands and text entry on the screen. They reach the input device gInput; numbers are
// truncated toward zero where an integer is meant, and truth values are 1 and 0.
#include "runtime/basic_string.h"

// ---- Keys and joysticks ---------------------------------------------------------------------

// 1 while the key is down; the code is taken modulo 256.
double CmdKeyDown(double scanCode);
// Button 0..31 of the joystick (0 / 1); 0 for any other button number.
double CmdJoystickButton(double joystick, double button);
// The first hat: 1 right, -1 left, else 0.
double CmdJoystickHatX(double joystick);
// The first hat: -1 up, 1 down, else 0.
double CmdJoystickHatY(double joystick);
// An axis as a fraction of the full range, -1 to 1.
double CmdJoystickAxisX(double joystick);
double CmdJoystickAxisY(double joystick);
double CmdJoystickAxisZ(double joystick);
double CmdJoystickAxisRX(double joystick);
double CmdJoystickAxisRY(double joystick);
double CmdJoystickAxisRZ(double joystick);
// Joystick 0: x and y in steps of 30000 of the full range, buttons 0 and 1.
void CmdReadJoystick(double* x, double* y, double* button0, double* button1);
BasicString CmdJoystickName(double joystick);
double CmdJoystickCount();
void CmdJoystickForceFeedback(double joystick, double durationMs, double x, double y);

// ---- Typing and the pointer -----------------------------------------------------------------

// The newly typed character as a one-character text, else empty.
BasicString CmdGetTypedChar();
// The pointer's position, kept on the screen, and whether buttons 1 and 2 are down.
void CmdMouseState(double* x, double* y, double* button1, double* button2);
// 0 dx, 1 dy, 2 wheel, 3 button 1, 4 button 2, 5 button 3; 0 for anything else.
double CmdMouseAxis(double which);
void CmdShowPointer(double flag);
void CmdSetMousePosition(double x, double y);

// ---- Waiting --------------------------------------------------------------------------------

// Ends the program normally (error code 0) when quitting by buttons is allowed and the input
// device's quit keys are held (the two volume buttons on the handheld, Escape on the desktop).
// The frame step and the waits check it.
void EndIfQuitButtonsHeld();
// Waits up to about 30 ms for any key, pointer change or joystick input.
void WaitForAnyInput();
// Waits for a newly typed character.
void CmdWaitKey();
// Waits until the pointer's button is released and pressed again.
void CmdWaitMouse();

// ---- Text entry -----------------------------------------------------------------------------

// One typed character applied to an edited text: 8 deletes the last character (if any),
// anything else is appended.
void ApplyTypedChar(BasicString* text, int character);
// Edits the text on the screen at (x, y), frame by frame, until Enter is typed.
void CmdInputText(BasicString& text, double x, double y);
// The text "File:" edited at (0, 100), whole.
BasicString CmdInputWithPrompt();
// An empty text edited at (x, y), read as a number.
double CmdInputNumber(double x, double y);
