// Keeps the window-state property of the top-level windows of an X display that has no window
// manager, as a window manager would: Normal while a window is mapped, Withdrawn once it is
// unmapped. Nothing else: no frames, no placement, and the input focus stays where it is.
//
// Wine waits up to two seconds for that property to follow whenever it maps a managed window
// again (as it does when a window changes from a popup to a captioned one), and the virtual
// display the desktop tests run on has no window manager to set it.
//
// Prints "ready" once it watches the display, then runs until it is killed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace {

// A window may be gone before its state is written; that is no reason to stop.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

void SetWindowState(Display* display, Atom wmState, Window window, long state) {
  const long property[2] = {state, None};
  XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(property), 2);
  XFlush(display);
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_state_keeper: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    // Override-redirect windows (menus, tooltips, unmanaged popups) are never a window
    // manager's, so they get no state.
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      SetWindowState(display, wmState, event.xmap.window, NormalState);
    } else if (event.type == UnmapNotify) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xunmap.window, &attributes) &&
          !attributes.override_redirect) {
        SetWindowState(display, wmState, event.xunmap.window, WithdrawnState);
      }
    }
  }
}
