/*
 * Reads frame pixels into FramePixels in one of two ways. The first reads the GL back buffer with
 * glReadPixels. The second copies the window through GDI into a 32-bit DIB and converts it to RGB.
 * Both fill rows bottom-up at three bytes a pixel, so Colour and UniformColourText index either
 * result the same way. ReadFramePixels also puts guard bytes after the area and sets overran if GL
 * changed any of them.
 */
#include "tests/devices/desktop/frame_pixels.h"

#include <windows.h>

#include <GL/gl.h>

#include <cstdio>
#include <utility>

namespace {
// Bytes behind the area that GL must leave alone.
constexpr size_t kGuardBytes = 64;
constexpr uint8_t kGuardByte = 0xA5;
}  // namespace

uint32_t FramePixels::Colour(int x, int y) const {
  // For example, with width 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27.
  const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
  // Red is the first byte and becomes the low byte, which gives 0xBBGGRR.
  return uint32_t(rgb[at]) | uint32_t(rgb[at + 1]) << 8 | uint32_t(rgb[at + 2]) << 16;
}

std::string FramePixels::UniformColourText() const {
  // Returns before Colour(0, 0), which would index an empty vector.
  if (width <= 0 || height <= 0) return "empty";
  const uint32_t first = Colour(0, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Colour(x, y) != first) return "mixed";
    }
  }
  char text[16];
  // Writes six hex digits. For example, 0x0000FF gives "0000FF", which fits the 16-byte buffer.
  std::snprintf(text, sizeof text, "%06X", unsigned(first));
  return text;
}

FramePixels ReadFramePixels(int x, int y, int width, int height) {
  FramePixels pixels;
  pixels.width = width;
  pixels.height = height;
  const size_t areaBytes = size_t(width) * size_t(height) * 3;
  // Every byte is prefilled, so a guard byte that GL writes with another value is detected.
  std::vector<uint8_t> buffer(areaBytes + kGuardBytes, kGuardByte);
  GLint packAlignment = 4;
  // Saves the caller's alignment and restores it after the read, so other GL code keeps its
  // setting.
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, buffer.data());
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  // A single changed guard byte is enough to set overran.
  for (size_t i = areaBytes; i < buffer.size(); ++i) pixels.overran |= buffer[i] != kGuardByte;
  // Drops the guard bytes, so rgb holds exactly width x height x 3 bytes.
  buffer.resize(areaBytes);
  pixels.rgb = std::move(buffer);
  return pixels;
}

FramePixels ReadShownPixels(void* window, int width, int height) {
  FramePixels pixels;
  pixels.width = width;
  pixels.height = height;
  BITMAPINFO format = {};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = height;  // rows from the bottom up, as GL's
  format.bmiHeader.biPlanes = 1;
  // Uses four bytes a pixel (blue, green, red, unused), so DIB rows need no padding and pixel i
  // starts at i * 4.
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC windowContext = GetDC(static_cast<HWND>(window));
  const HDC memoryContext = CreateCompatibleDC(windowContext);
  const HBITMAP bitmap =
      CreateDIBSection(memoryContext, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memoryContext, bitmap);
  BitBlt(memoryContext, 0, 0, width, height, windowContext, 0, 0, SRCCOPY);
  // Flushes GDI so the BitBlt has finished before bits is read.
  GdiFlush();
  const auto* bgrx = static_cast<const uint8_t*>(bits);
  pixels.rgb.resize(size_t(width) * size_t(height) * 3);
  // bits is null if CreateDIBSection failed. The rgb bytes then stay zero.
  for (size_t i = 0; bgrx != nullptr && i < size_t(width) * size_t(height); ++i) {
    // Swaps blue and red into RGB order.
    pixels.rgb[i * 3] = bgrx[i * 4 + 2];
    pixels.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
    pixels.rgb[i * 3 + 2] = bgrx[i * 4];
  }
  // Puts the previous object back before deleting the bitmap, so the bitmap is no longer selected
  // into the memory DC.
  SelectObject(memoryContext, previous);
  DeleteObject(bitmap);
  DeleteDC(memoryContext);
  ReleaseDC(static_cast<HWND>(window), windowContext);
  return pixels;
}
