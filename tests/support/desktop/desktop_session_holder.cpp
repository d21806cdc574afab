// Holds the desktop of the Wine session that the desktop tests run in, for as long as it runs.
//
// Wine ends its desktop process a moment after the last program using the desktop has ended,
// and starts it again for the next program. Test programs that follow one another one at a time
// each paid for that start, and starts that raced one another now and then kept a test program
// waiting for many seconds. A program that stays on the desktop keeps it up for them all.
//
// Prints "ready" once the desktop is there, then waits until it is ended.
#include <windows.h>

#include <cstdio>

int main() {
  // The desktop window exists once the desktop process has started.
  if (GetDesktopWindow() == nullptr) {
    std::fprintf(stderr, "desktop_session_holder: no desktop\n");
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
