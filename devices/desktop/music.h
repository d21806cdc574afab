#pragma once
// The desktop's music: one hidden MCI window playing the music file, and a thread that plays
// it again from the start whenever it has reached its end.
//
// The window belongs to the main thread, so each message the loop thread sends it waits until
// the main thread takes its messages. The loop thread therefore never holds gMediaLock while
// it sends (the main thread may be waiting for the lock meanwhile): it shares nothing with
// the main thread but its window, which stays open until the thread has ended, and the event
// that stops it.
#include <windows.h>

// Guards the music window, its loop thread and the commands' messages to the window. Made by
// start-up, deleted by shutdown.
extern CRITICAL_SECTION gMediaLock;

// Ends the current music: its loop thread, then its window, and removes the file an archive
// entry of the music was unpacked to, which only the closed window lets go of. The caller
// holds gMediaLock.
// While it waits for the thread to end it takes the messages that thread sends to the window,
// so the wait ends promptly; a thread that still has not ended after a while is terminated,
// so that ending the music can never hang.
void EndMusic();

// How long the loop thread sleeps before its first check of the music.
inline constexpr DWORD kFirstMusicCheckMs = 1000;

// The loop thread's decision after a check of the music at position of length (both ms):
// the milliseconds until the next check, and whether the music is to be played again from the
// start first.
struct MusicCheck {
  DWORD waitMs;
  bool restart;
};
MusicCheck NextMusicCheck(LONG position, LONG length);

// The music's window, or null; for tests.
HWND CurrentMusicWindow();
// How the last loop thread ended: true when it ended by itself once told to stop.
bool LastMusicThreadEndedByItself();
