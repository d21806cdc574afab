// The desktop's movie commands: MCI movies in a child window of the game's window.
#include <windows.h>
// The MCI window's style flags, after windows.h.
#include <vfw.h>

#include <algorithm>

#include "devices/commands/sound_commands.h"
#include "devices/input_device.h"
#include "devices/open_gl_rainbows.h"
#include "runtime/number_convert.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "devices/desktop/mci_window.h"
#include "devices/desktop/media_path.h"
#include "devices/desktop/movie.h"

namespace {

constexpr DWORD kMovieWindowStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU |
                                    MCIWNDF_NOPLAYBAR | MCIWNDF_NOAUTOSIZEMOVIE |
                                    MCIWNDF_NOAUTOSIZEWINDOW;
// How long the movie loop sleeps between its looks at the movie and the input, unless a
// message comes first.
constexpr DWORD kMovieLookMs = 5;

bool UserInterrupts() {
  return gInput != nullptr && (gInput->AnyKeyDown() != 0 || gInput->MouseButtonDown() != 0);
}

// Takes the window's messages; a program whose window is gone ends.
void PumpMessages() {
  if (gRainbows->PumpMessages() == 0) RaiseRuntimeError(kErrorNormalEnd);
  MsgWaitForMultipleObjects(0, nullptr, FALSE, kMovieLookMs, QS_ALLINPUT);
}

void FitIntoGameWindow(HWND movie, HWND gameWindow) {
  RECT client = {};
  GetClientRect(gameWindow, &client);
  const RECT source = mci_window::Source(movie);
  const RECT destination =
      MovieDestination(source.right - source.left, source.bottom - source.top,
                       client.right - client.left, client.bottom - client.top);
  mci_window::PutDestination(movie, destination);
  SetWindowPos(movie, nullptr, 0, 0, destination.right - destination.left,
               destination.bottom - destination.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Plays until the end (again from the start while looping), or until the user interrupts.
// A device that stops by itself before its position reaches the end has ended too.
void PlayToEnd(HWND movie, LONG end, bool loop) {
  if (mci_window::Play(movie) != 0 || end <= 0) return;
  for (;;) {
    const LONG position = mci_window::Position(movie);
    if (UserInterrupts()) return;
    PumpMessages();
    const bool atEnd = position >= end || mci_window::IsStopped(movie);
    if (!atEnd) continue;
    if (!loop) return;
    mci_window::SeekToStart(movie);
    mci_window::Play(movie);
  }
}

}  // namespace

RECT MovieDestination(int movieWidth, int movieHeight, int clientWidth, int clientHeight) {
  RECT destination = {};
  if (movieWidth > 0 && movieHeight > 0) {
    const double scale = std::min(static_cast<double>(clientHeight) / movieHeight,
                                  static_cast<double>(clientWidth) / movieWidth);
    destination.right = NumberToInt32(scale * movieWidth);
    destination.bottom = NumberToInt32(scale * movieHeight);
  }
  OffsetRect(&destination, (clientWidth - destination.right) / 2,
             (clientHeight - destination.bottom) / 2);
  return destination;
}

int PlayMovieFile(const BasicString& fileName, bool loop) {
  char path[kMediaPathBytes];
  if (!ResolveMediaPath(fileName, path)) return kMovieNotOpened;
  const auto gameWindow = static_cast<HWND>(gMainWindow);
  const HWND movie = mci_window::Create(gameWindow, kMovieWindowStyle, path);
  if (movie == nullptr) return kMovieNotOpened;
  if (!mci_window::Opened(movie)) {
    mci_window::Close(movie);
    return kMovieNotOpened;
  }
  const LONG end = mci_window::Start(movie) + mci_window::Length(movie);
  FitIntoGameWindow(movie, gameWindow);
  while (UserInterrupts()) PumpMessages();
  PlayToEnd(movie, end, loop);
  mci_window::Stop(movie);
  mci_window::Close(movie);
  return kMoviePlayed;
}

void CmdPlayMovie(const BasicString& fileName) { PlayMovieFile(fileName, false); }

void CmdLoopMovie(const BasicString& fileName) { PlayMovieFile(fileName, true); }

// Nothing in the desktop build reports on movies.
double CmdMovieQuery() { return 0; }
