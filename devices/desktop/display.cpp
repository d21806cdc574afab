/*
 * Reads the colour depth of the screen through the whole screen's device context.
 */
#include "devices/desktop/display.h"

int DisplayBitsPerPixel() {
  const HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return bits;
}
