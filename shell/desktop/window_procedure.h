#pragma once
#include <windows.h>

// The procedure of the screen window: closing it (WM_CLOSE, the system's close command) ends
// the program; with auto-pause on and the debug setting off the window pauses the program
// while inactive, with " <pause>" behind its caption; the screen saver and monitor power-down
// are held off; nothing is erased. Everything else goes to the system's default handling.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
