#pragma once
// The desktop shell's own state: what its start-up, window procedure, frame step and end
// share, besides the engine's globals (gRainbows, gInput, gMainWindow, gAutoPause, ...).
#include <windows.h>

#include <cstdint>

// 1 while the window is inactive and the frame step waits for it (with auto-pause on and the
// debug setting off).
extern uint8_t gPaused;

// The screen window is new (start-up, or a switch to full screen replaced it): it becomes
// gMainWindow, gets the program's caption, and the input and sound devices are bound to it.
void BindDevicesToWindow(void* window);

// The caption of the program's window: its title, and " <pause>" behind it while paused.
void ShowCaption(void* window, bool paused);
