#pragma once

// The places of the visible top-level windows (at most 256), saved before the display mode
// changes for full screen and put back (those that still exist) when the desktop's mode
// returns.
void SaveWindowPlacements();
void RestoreWindowPlacements();
