#pragma once
// A hidden window with an OpenGL context of its own, current while the object lives: enough
// GL for the texture and drawing code that does not need the device's own window.
#include <windows.h>

class GLWindow {
 public:
  explicit GLWindow(int width = 64, int height = 64);
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  bool Ready() const { return context_ != nullptr; }

 private:
  HWND window_ = nullptr;
  HDC deviceContext_ = nullptr;
  HGLRC context_ = nullptr;
};
