#pragma once
// What the desktop's start-up leaves for its shutdown to undo.

// The media lock was made and not yet deleted.
extern bool gMediaLockReady;
// The system's timer runs at 1 ms resolution for the program.
extern bool gTimerPeriodSet;
