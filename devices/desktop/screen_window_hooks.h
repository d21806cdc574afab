#pragma once
// What the desktop shell gives the screen device for the windows it makes: the shell's window
// procedure, and what to do when a switch to full screen replaced the window (the shell's
// caption and the input and sound devices follow it). The shell hands them over as its
// process starts; without a shell the windows take the system's default procedure and a new
// window concerns nobody else.
#include <windows.h>

struct ScreenWindowHooks {
  WNDPROC procedure = DefWindowProcA;
  void (*windowReplaced)(void* window) = nullptr;
};

extern ScreenWindowHooks gScreenWindowHooks;
