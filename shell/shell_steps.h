#pragma once
// The steps both shells take the same way (shell/start_up.cpp, shell/screen_mode.cpp), and each
// shell's own parts inside them, which every shell defines (shell/<build>/shell_steps.cpp).
#include "runtime/basic_string.h"

// Start-up, the same for both shells: creates and opens every device in its fixed order around
// the screen. When the screen cannot be opened it stops there, creating nothing else. showFlag
// 0 starts the program's window hidden (the desktop's). 0 either way.
int StartEngine(void* instance, int showFlag, const char* title);

// ---- Each shell's own parts of start-up, in the order start-up takes them ------------------

// Before the screen: the handheld registers its end as an exit handler; the desktop makes the
// media lock and removes the error log of an earlier run.
void PrepareStart();
// Opens the screen of the project settings; false when it cannot be opened (the desktop does
// not come back then: it ends the program, saying why in its error log).
bool OpenScreenOfSettings(void* instance);
// The screen is open: the desktop's window becomes the main one with the program's caption.
void ScreenOpened();
// Binds the input device (and on the desktop the sound device) to the screen.
void OpenDevicesOnScreen(void* instance);
// Makes the program's directory the current one and gives the pack archives their folder for
// unpacked entries; the program's directory.
BasicString EnterProgramDirectory();
// "Loading..." has been shown: the desktop runs the system's timer at 1 ms and shows the arrow
// cursor.
void LoadingShown();
// The last step: the desktop hides its window when the process was started hidden.
void StartFinished(int showFlag);

// ---- Each shell's own part of the screen-mode command --------------------------------------

// The screen device has applied a new mode: the desktop binds its devices and caption to the
// screen window again.
void ScreenModeApplied();
