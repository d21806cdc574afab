/*
 * Thin wrappers around the MCIWnd window class. Each one sends one message with SendMessageA and
 * casts the result. No state is kept here: every call acts only on the window handle it is given.
 */
#include "devices/desktop/mci_window.h"

// The MCI window class and its messages, after windows.h.
#include <vfw.h>

namespace mci_window {

namespace {

LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendMessageA(window, message, wparam, lparam);
}

}  // namespace

HWND Create(HWND parent, DWORD style, const char* file) {
  return MCIWndCreateA(parent, nullptr, style, file);
}

bool Opened(HWND window) {
  // A device ID of 0 means nothing was opened. The error query returns the last MCI error code, 0
  // when there was none.
  return Send(window, MCIWNDM_GETDEVICEID) != 0 && Send(window, MCIWNDM_GETERRORA) == 0;
}

LONG Play(HWND window) { return static_cast<LONG>(Send(window, MCI_PLAY)); }

LONG SeekToStart(HWND window) {
  // MCIWND_START as the seek target moves to the media's start position, which need not be 0.
  return static_cast<LONG>(Send(window, MCI_SEEK, 0, static_cast<LPARAM>(MCIWND_START)));
}

void Stop(HWND window) { Send(window, MCI_STOP); }

void Close(HWND window) { Send(window, WM_CLOSE); }

LONG Position(HWND window) { return static_cast<LONG>(Send(window, MCIWNDM_GETPOSITIONA)); }

LONG Length(HWND window) { return static_cast<LONG>(Send(window, MCIWNDM_GETLENGTH)); }

LONG Start(HWND window) { return static_cast<LONG>(Send(window, MCIWNDM_GETSTART)); }

bool IsStopped(HWND window) {
  const LRESULT mode = Send(window, MCIWNDM_GETMODEA);
  // A device that is not ready counts as stopped, so a waiting caller cannot loop forever on a
  // device that failed.
  return mode == MCI_MODE_STOP || mode == MCI_MODE_NOT_READY;
}

void UseMilliseconds(HWND window) {
  // The format is passed as a pointer to this string. Because it is static, the pointer stays
  // valid.
  static const char kMilliseconds[] = "ms";
  Send(window, MCIWNDM_SETTIMEFORMATA, 0, reinterpret_cast<LPARAM>(kMilliseconds));
}

void SetVolume(HWND window, int volume) {
  Send(window, MCIWNDM_SETVOLUME, 0, static_cast<LPARAM>(volume));
}

int Volume(HWND window) { return static_cast<int>(Send(window, MCIWNDM_GETVOLUME)); }

RECT Source(HWND window) {
  RECT source = {};
  Send(window, MCIWNDM_GET_SOURCE, 0, reinterpret_cast<LPARAM>(&source));
  return source;
}

void PutDestination(HWND window, const RECT& destination) {
  // The message takes a writable RECT pointer, so a local copy is passed and the caller's const
  // rectangle is never touched.
  RECT copy = destination;
  Send(window, MCIWNDM_PUT_DEST, 0, reinterpret_cast<LPARAM>(&copy));
}

}  // namespace mci_window
