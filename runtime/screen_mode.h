#pragma once

// The screen-mode command (shell/screen_mode.cpp): stores width, height and full screen
// (truncated) in the project settings, lets the screen device apply them (the handheld's
// screen stays 320 x 240; the desktop's window or display mode changes) and shows 5 frames, so
// that the program sees the new mode at once.
void CmdSetScreenMode(double width, double height, double fullScreen);
