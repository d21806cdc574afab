// Full-screen and windowed modes of the desktop's screen, hiding and closing its window.
#include "devices/desktop/display.h"
#include "devices/desktop/error_log.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
#include "devices/desktop/screen_window_hooks.h"
#include "devices/desktop/window_placements.h"
#include "runtime/call_trace.h"

namespace {

// The pause that lets the desktop settle after its display mode came back.
constexpr DWORD kDisplayModeSettleMs = 500;
// The frame rate a reopened screen gets when its frame period is not positive.
constexpr int kFramesPerSecondWithoutPeriod = 5;

static_assert(sizeof(DEVMODEA) == 156, "the display mode record of the system");

void RestoreDesktopDisplayMode() { ChangeDisplaySettingsA(nullptr, 0); }

// The outer size of a captioned window whose inside is the screen.
SIZE WindowedSize(int screenWidth, int screenHeight) {
  return {screenWidth + 6 * GetSystemMetrics(SM_CXBORDER),
          screenHeight + GetSystemMetrics(SM_CYCAPTION) + 6 * GetSystemMetrics(SM_CYBORDER)};
}

// Where the window was last in its normal state; centred on the display when that cannot be
// read.
POINT WindowedPosition(HWND window, int screenWidth, int screenHeight) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (GetWindowPlacement(window, &placement)) {
    return {placement.rcNormalPosition.left, placement.rcNormalPosition.top};
  }
  return {(GetSystemMetrics(SM_CXSCREEN) - screenWidth) / 2,
          (GetSystemMetrics(SM_CYSCREEN) - screenHeight) / 2};
}

// Asks the display for the screen size (and the colour depth, when one was asked for and
// differs from the display's), then for the size alone. True when the display took one.
bool ChangeToFullscreenMode(const OpenGLRainbows& device) {
  DEVMODEA mode = {};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = DWORD(device.screenWidth);
  mode.dmPelsHeight = DWORD(device.screenHeight);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  if (device.colourDepth != 0 && device.colourDepth != DisplayBitsPerPixel()) {
    mode.dmBitsPerPel = DWORD(device.colourDepth);
    mode.dmFields |= DM_BITSPERPEL;
  }
  if (ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) return true;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

int OpenGLRainbows::SetFullscreen() {
  TraceCall("OpenGLRainbows::SetFullscreen");
  // The other windows' places, to put them back when the desktop's mode returns.
  if (fullScreen == 0) SaveWindowPlacements();
  const bool modeChanged = ChangeToFullscreenMode(*this);
  void* const oldWindow = backEnd->window;
  const int framesPerSecond =
      framePeriod > 0 ? int(1000.0 / framePeriod) : kFramesPerSecondWithoutPeriod;
  // The screen opens again in a new window; the device keeps its context, so the textures stay.
  if (!modeChanged || OpenScreen(backEnd->instance, screenWidth, screenHeight, colourDepth,
                                 framesPerSecond, multisampleCount) == 0) {
    // A failed switch leaves the desktop's mode and the old window as they were.
    backEnd->window = oldWindow;
    if (modeChanged) RestoreDesktopDisplayMode();
    MessageBeep(MB_ICONEXCLAMATION);
    AppendErrorLog("No Fullscreen Mode available");
    SetWindowed();
    return 0;
  }
  DestroyWindow(WindowOf(oldWindow));
  if (gScreenWindowHooks.windowReplaced != nullptr) {
    gScreenWindowHooks.windowReplaced(backEnd->window);
  }
  SetViewport(0, 0, 0, 0);
  const HWND hwnd = WindowOf(backEnd->window);
  SetWindowLongA(hwnd, GWL_STYLE, LONG(WS_POPUP | WS_MAXIMIZE));
  ShowWindow(hwnd, SW_RESTORE);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, screenWidth, screenHeight, 0);
  fullScreen = 1;
  return 1;
}

int OpenGLRainbows::SetWindowed() {
  TraceCall("OpenGLRainbows::SetWindowed");
  if (fullScreen != 0) {
    RestoreDesktopDisplayMode();
    RestoreWindowPlacements();
    Sleep(kDisplayModeSettleMs);
    RestoreWindowPlacements();
  }
  const HWND hwnd = WindowOf(backEnd->window);
  SetWindowLongA(hwnd, GWL_EXSTYLE, 0);
  SetWindowLongA(hwnd, GWL_STYLE, LONG(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  UpdateWindow(hwnd);
  const POINT position = WindowedPosition(hwnd, screenWidth, screenHeight);
  const SIZE size = WindowedSize(screenWidth, screenHeight);
  SetWindowPos(hwnd, HWND_NOTOPMOST, position.x, position.y, size.cx, size.cy, SWP_SHOWWINDOW);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  BringWindowToTop(hwnd);
  SetViewport(0, 0, 0, 0);
  fullScreen = 0;
  return 1;
}

int OpenGLRainbows::ApplyScreenSettings(int width, int height, int depth, int fullScreenFlag) {
  if (width != 0) screenWidth = width;
  if (height != 0) screenHeight = height;
  if (depth != 0) colourDepth = depth;
  return fullScreenFlag != 0 ? SetFullscreen() : SetWindowed();
}

int OpenGLRainbows::HideWindow() {
  TraceCall("OpenGLRainbows::HideWindow");
  if (fullScreen != 0) RestoreDesktopDisplayMode();
  const HWND hwnd = WindowOf(backEnd->window);
  SetWindowLongA(hwnd, GWL_EXSTYLE, 0);
  SetWindowLongA(hwnd, GWL_STYLE, LONG(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  ShowWindow(hwnd, SW_HIDE);
  UpdateWindow(hwnd);
  fullScreen = 0;
  return 1;
}

int OpenGLRainbows::CloseWindow() {
  for (int sprite = 0; sprite < kSpriteCount; ++sprite) ResetSprite(*this, sprite);
  for (int screen = 0; screen < kScreenCount; ++screen) FreeScreen(screen);
  if (backEnd->window == nullptr) return 0;
  SetWindowed();
  const HWND hwnd = WindowOf(backEnd->window);
  const HDC deviceContext = GetDC(hwnd);
  wglMakeCurrent(deviceContext, nullptr);
  ReleaseDC(hwnd, deviceContext);
  InvalidateRect(nullptr, nullptr, TRUE);
  DestroyWindow(hwnd);
  backEnd->window = nullptr;
  screenWidth = 0;
  screenHeight = 0;
  return 0;
}
