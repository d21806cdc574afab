#pragma once
// The messages the music and movie commands send to an MCI window (the system's MCIWnd class),
// one function each. Each is a SendMessage: from another thread than the window's own it
// waits until that thread takes its messages.
#include <windows.h>

namespace mci_window {

// Opens the file in a new MCI window without an instance handle; null when no window was made.
HWND Create(HWND parent, DWORD style, const char* file);
// The window's file could be opened: it has a device and opening it gave no error.
bool Opened(HWND window);
// Results of the play and seek messages: 0 when they were carried out.
LONG Play(HWND window);
LONG SeekToStart(HWND window);
void Stop(HWND window);
// Closes the device and destroys the window.
void Close(HWND window);
LONG Position(HWND window);
LONG Length(HWND window);
LONG Start(HWND window);
// The device stopped by itself (reached its end) or was stopped; not while playing or seeking.
bool IsStopped(HWND window);
// Positions and lengths from now on in milliseconds.
void UseMilliseconds(HWND window);
// 0..1000, 1000 normal.
void SetVolume(HWND window, int volume);
int Volume(HWND window);
// The size of the movie's pictures; empty for sound only.
RECT Source(HWND window);
void PutDestination(HWND window, const RECT& destination);

}  // namespace mci_window
