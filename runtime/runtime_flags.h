#pragma once

#include <cstdint>

// Holding the two quit buttons (Escape on the desktop) ends the program while this is set.
// Set when the process starts; only the program changes it.
extern uint8_t gEscEnds;
// The program's switch for it: any non-zero flag allows quitting by buttons.
void CmdSetEscEnds(double flag);
// An inactive desktop window pauses the program while this is set (1 after start-up).
extern uint8_t gAutoPause;
// The program's window; null on the handheld, which has none.
extern void* gMainWindow;
