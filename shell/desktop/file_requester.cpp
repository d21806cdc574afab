/*
 * Shows the system's open or save dialog. The filter text is turned into the dialog's
 * zero-separated list. While the dialog runs the game window is hidden, and the current directory
 * is saved and put back afterwards. The window then returns windowed or full screen as the project
 * settings say. The chosen path is given back with forward slashes.
 */
#include "shell/desktop/file_requester.h"

#include <windows.h>
// The common dialogs, after windows.h.
#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "runtime/project_settings.h"

namespace {

constexpr int kFileNameBytes = 1024;
// What the dialog may write into the file name buffer (the system's longest path).
constexpr DWORD kLongestFileName = 260;
constexpr DWORD kDirectoryBytes = 1024;

BOOL ShowDialog(bool open, OPENFILENAMEA* request) {
  return open ? GetOpenFileNameA(request) : GetSaveFileNameA(request);
}

void ShowGameWindowAgain() {
  if (gRainbows == nullptr) return;
  // A fullScreen setting of 0 brings the game back as a window, and any other value brings it back
  // full screen.
  if (gProjectSettings.fullScreen == 0) {
    gRainbows->SetWindowed();
  } else {
    gRainbows->SetFullscreen();
  }
}

}  // namespace

void FillDialogFilter(const char* filter, char (&buffer)[kDialogFilterBytes]) {
  // The cap leaves at least two zero bytes after the text: "Images|*.png" becomes "Images",
  // "*.png", then the empty end text.
  const size_t length = std::min(std::strlen(filter), size_t{kLongestDialogFilter});
  std::memset(buffer, 0, sizeof buffer);
  std::memcpy(buffer, filter, length);
  std::replace(buffer, buffer + length, '|', '\0');
}

BasicString CmdFileRequester(double openFlag, const BasicString& filter) {
  char filterList[kDialogFilterBytes];
  FillDialogFilter(filter.CStr(), filterList);
  char fileName[kFileNameBytes] = {};
  OPENFILENAMEA request = {};
  request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  request.hwndOwner =
      gRainbows != nullptr ? static_cast<HWND>(gRainbows->backEnd->window) : nullptr;
  request.lpstrFilter = filterList;
  request.lpstrFile = fileName;
  // The dialog is told 260 bytes, fewer than fileName holds, so its text stays inside the buffer.
  request.nMaxFile = kLongestFileName;
  request.Flags = OFN_HIDEREADONLY;

  // The dialog may move the current directory to the folder it browsed.
  char directory[kDirectoryBytes] = {};
  const DWORD directoryLength = GetCurrentDirectoryA(kDirectoryBytes, directory);
  if (gRainbows != nullptr) gRainbows->HideWindow();
  // A cancelled or failed dialog leaves the name empty, so the result is "".
  if (!ShowDialog(openFlag != 0, &request)) fileName[0] = '\0';
  // A length of 0 means the read failed, and a length of kDirectoryBytes or more means the path
  // did not fit. In both cases the directory is left as the dialog set it.
  if (directoryLength > 0 && directoryLength < kDirectoryBytes) SetCurrentDirectoryA(directory);
  ShowGameWindowAgain();

  BasicString chosen(fileName);
  chosen.SlashesToForward();
  return chosen;
}
