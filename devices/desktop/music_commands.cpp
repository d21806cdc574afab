// The desktop's music commands: MCI music looped by its own thread.
#include <windows.h>
// The MCI window's style flags, after windows.h.
#include <vfw.h>

#include <algorithm>
#include <string>

#include "devices/commands/sound_commands.h"
#include "devices/desktop/mci_window.h"
#include "devices/desktop/media_path.h"
#include "devices/desktop/music.h"
#include "runtime/number_convert.h"

CRITICAL_SECTION gMediaLock;

namespace {

constexpr DWORD kMusicWindowStyle = MCIWNDF_NOOPEN | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU |
                                    MCIWNDF_NOPLAYBAR | MCIWNDF_NOAUTOSIZEMOVIE |
                                    MCIWNDF_NOAUTOSIZEWINDOW;
constexpr DWORD kNoWindowRecheckMs = 100;
constexpr DWORD kShortestMusicWaitMs = 500;
constexpr int kFullVolume = 1000;
// Far longer than the thread needs to notice its stop event and leave a message it is sending.
constexpr DWORD kThreadEndLimitMs = 2000;

HWND gMusicWindow = nullptr;
// The archive entry the music window plays, unpacked: MCI holds it open until the window
// closes, so no lookup can remove it before; the music does then.
std::string gMusicUnpackedFile;
HANDLE gMusicThread = nullptr;
HANDLE gMusicStop = nullptr;  // set: the loop thread ends
bool gLastThreadEndedByItself = true;

struct MusicLoop {
  HWND window;
  HANDLE stop;
};

// Checks the music and plays it again at its end. The window stays open for as long as the
// thread runs; the messages are sent without holding gMediaLock.
DWORD CheckMusic(HWND window) {
  if (!IsWindow(window)) return kNoWindowRecheckMs;
  const MusicCheck check = NextMusicCheck(mci_window::Position(window), mci_window::Length(window));
  if (check.restart) {
    mci_window::SeekToStart(window);
    mci_window::Play(window);
  }
  return check.waitMs;
}

DWORD WINAPI MusicLoopThread(void* parameter) {
  const MusicLoop loop = *static_cast<MusicLoop*>(parameter);
  delete static_cast<MusicLoop*>(parameter);
  DWORD wait = kFirstMusicCheckMs;
  while (WaitForSingleObject(loop.stop, wait) == WAIT_TIMEOUT) wait = CheckMusic(loop.window);
  return 0;
}

bool StartLoopThread(HWND window) {
  gMusicStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (gMusicStop == nullptr) return false;
  auto* loop = new MusicLoop{window, gMusicStop};
  gMusicThread = CreateThread(nullptr, 0, MusicLoopThread, loop, 0, nullptr);
  if (gMusicThread != nullptr) return true;
  delete loop;
  CloseHandle(gMusicStop);
  gMusicStop = nullptr;
  return false;
}

// Waits for the thread to end while carrying out the messages other threads send to this
// thread's windows (the loop thread may be inside one). True when it ended in time.
bool WaitServingSentMessages(HANDLE thread, DWORD limitMs) {
  const DWORD started = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - started;
    if (spent >= limitMs) return false;
    const DWORD result =
        MsgWaitForMultipleObjects(1, &thread, FALSE, limitMs - spent, QS_SENDMESSAGE);
    if (result == WAIT_OBJECT_0) return true;
    if (result != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

void EndLoopThread() {
  if (gMusicThread == nullptr) return;
  SetEvent(gMusicStop);
  gLastThreadEndedByItself = WaitServingSentMessages(gMusicThread, kThreadEndLimitMs);
  if (!gLastThreadEndedByItself) {
    TerminateThread(gMusicThread, 0);
    WaitForSingleObject(gMusicThread, kThreadEndLimitMs);
  }
  CloseHandle(gMusicThread);
  CloseHandle(gMusicStop);
  gMusicThread = nullptr;
  gMusicStop = nullptr;
}

}  // namespace

MusicCheck NextMusicCheck(LONG position, LONG length) {
  if (position < length) {
    return {std::max(static_cast<DWORD>(length - position), kShortestMusicWaitMs), false};
  }
  return {kShortestMusicWaitMs, true};
}

HWND CurrentMusicWindow() { return gMusicWindow; }

bool LastMusicThreadEndedByItself() { return gLastThreadEndedByItself; }

void EndMusic() {
  if (gMusicWindow == nullptr) return;
  EndLoopThread();
  mci_window::Stop(gMusicWindow);
  mci_window::Close(gMusicWindow);
  gMusicWindow = nullptr;
  if (!gMusicUnpackedFile.empty()) DeleteFileA(gMusicUnpackedFile.c_str());
  gMusicUnpackedFile.clear();
}

// A file that cannot be resolved plays nothing, silently. One that MCI cannot play still gets
// its hidden window, which the loop thread keeps trying to start.
void CmdPlayMusic(const BasicString& fileName) {
  EnterCriticalSection(&gMediaLock);
  EndMusic();
  LeaveCriticalSection(&gMediaLock);

  char path[kMediaPathBytes];
  if (!ResolveMediaPath(fileName, path)) return;
  const HWND window = mci_window::Create(nullptr, kMusicWindowStyle, path);
  if (window == nullptr) return;
  ShowWindow(window, SW_HIDE);
  UpdateWindow(window);
  mci_window::Play(window);
  mci_window::UseMilliseconds(window);

  EnterCriticalSection(&gMediaLock);
  gMusicWindow = window;
  gMusicUnpackedFile = TakeUnpackedMediaFile(path);
  if (!StartLoopThread(window)) {
    EndMusic();  // music that could not loop would end after one pass
  } else {
    mci_window::SetVolume(window, kFullVolume);
  }
  LeaveCriticalSection(&gMediaLock);
}

void CmdStopMusic() {
  EnterCriticalSection(&gMediaLock);
  EndMusic();
  LeaveCriticalSection(&gMediaLock);
}

void CmdSetMusicVolume(double volume) {
  const int level = std::clamp(NumberToInt32(volume * kFullVolume), 0, kFullVolume);
  EnterCriticalSection(&gMediaLock);
  if (gMusicWindow != nullptr) mci_window::SetVolume(gMusicWindow, level);
  LeaveCriticalSection(&gMediaLock);
}
