/*
 * Creates a popup window of a class registered once, gives its DC a double-buffered RGBA pixel
 * format, and makes a new GL context current. If any step fails, the constructor stops and
 * context_ stays null, so Ready() is false. The destructor undoes each step in reverse order,
 * checking each handle first.
 */
#include "gl_window.h"

namespace {

constexpr const char* kClassName = "SkarnfeldTestGL";

void RegisterClassOnce() {
  // registered stays false if RegisterClassA fails, so the next window tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass = {};
  // CS_OWNDC gives each window a DC of its own, which is kept for as long as the GL context uses
  // it.
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassA(&windowClass) != 0;
}

}  // namespace

GLWindow::GLWindow(int width, int height) {
  RegisterClassOnce();
  window_ = CreateWindowA(kClassName, "test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  if (window_ == nullptr) return;
  deviceContext_ = GetDC(window_);
  PIXELFORMATDESCRIPTOR format = {};
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 24;
  format.cStencilBits = 8;
  const int chosen = ChoosePixelFormat(deviceContext_, &format);
  if (chosen == 0 || !SetPixelFormat(deviceContext_, chosen, &format)) return;
  context_ = wglCreateContext(deviceContext_);
  // A context that cannot be made current is deleted and nulled, so Ready() reports failure.
  if (context_ != nullptr && !wglMakeCurrent(deviceContext_, context_)) {
    wglDeleteContext(context_);
    context_ = nullptr;
  }
}

GLWindow::~GLWindow() {
  if (context_ != nullptr) {
    // Releases the context from the thread before deleting it.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context_);
  }
  if (deviceContext_ != nullptr) ReleaseDC(window_, deviceContext_);
  if (window_ != nullptr) DestroyWindow(window_);
}
