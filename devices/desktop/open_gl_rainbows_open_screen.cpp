// Opening the desktop's screen: the window class, the window, its pixel format and the one GL
// context of the device, multisampling, the software-OpenGL warning and the extension entry
// points.
#include <string>

#include "devices/desktop/display.h"
#include "devices/desktop/gl_entry_points.h"
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/multisample_format.h"
#include "devices/desktop/open_gl_rainbows.h"
#include "devices/desktop/screen_window_hooks.h"
#include "devices/desktop/software_opengl.h"
#include "devices/frame_pacing.h"
#include "devices/framebuffer_entry_points.h"
#include "runtime/call_trace.h"

namespace {

constexpr int kIconResource = 101;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

// Once per process: the window class, the warning, the renderer's name.
bool gWindowClassRegistered = false;
bool gSoftwareWarningGiven = false;
bool gRendererRead = false;
std::string gRenderer;

bool RegisterWindowClass(HINSTANCE instance) {
  if (gWindowClassRegistered) return true;
  WNDCLASSA windowClass = {};
  windowClass.style = CS_OWNDC | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW;
  windowClass.lpfnWndProc = gScreenWindowHooks.procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
  windowClass.lpszClassName = OpenGLRainbows::kWindowClassName;
  gWindowClassRegistered = RegisterClassA(&windowClass) != 0;
  return gWindowClassRegistered;
}

PIXELFORMATDESCRIPTOR PixelFormatRequest(int colourDepth) {
  PIXELFORMATDESCRIPTOR request = {};
  request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  request.nVersion = 1;
  request.dwFlags =
      PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SUPPORT_COMPOSITION;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = BYTE(colourDepth);
  request.cDepthBits = kDepthBits;
  request.cStencilBits = kStencilBits;
  return request;
}

// The renderer's name, read from the driver once per process.
const char* Renderer() {
  if (!gRendererRead) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gRenderer = name != nullptr ? name : "";
    gRendererRead = true;
  }
  return gRenderer.c_str();
}

void WarnOnceOfSoftwareOpenGL(HDC deviceContext) {
  if (gSoftwareWarningGiven) return;
  PIXELFORMATDESCRIPTOR format = {};
  if (!DescribePixelFormat(deviceContext, GetPixelFormat(deviceContext), sizeof format,
                           &format)) {
    return;
  }
  if (IsSoftwareOpenGL((format.dwFlags & PFD_GENERIC_FORMAT) != 0, Renderer())) {
    gSoftwareWarningGiven = true;
    WarnOfSoftwareOpenGL();
  }
}

}  // namespace

int OpenGLRainbows::OpenScreen(void* instanceHandle, int width, int height, int depth,
                               int framesPerSecond, int samples) {
  TraceCallf("OpenGLRainbows::OpenScreen %d %d %d %d %d", width, height, depth, framesPerSecond,
             samples);
  framePeriod = FramePeriodFor(framesPerSecond);
  if (!RegisterWindowClass(static_cast<HINSTANCE>(instanceHandle))) return 0;
  instance = instanceHandle;
  multisampleCount = samples;
  if (!CreateScreenWindow(width, height)) return 0;

  RECT area = {};
  GetWindowRect(WindowOf(window), &area);
  if (depth == 0) depth = DisplayBitsPerPixel();
  if (width == 0) width = area.right - area.left;
  if (height == 0) height = area.bottom - area.top;
  fullScreen = 0;
  colourDepth = depth;
  screenWidth = width;
  screenHeight = height;

  const bool keptMultisampling = SetWindowPixelFormat();
  MakeContextCurrent();
  if (!keptMultisampling && !ApplyMultisampling(width, height)) return 0;

  const HDC deviceContext = GetDC(WindowOf(window));
  WarnOnceOfSoftwareOpenGL(deviceContext);
  ReleaseDC(WindowOf(window), deviceContext);

  fullScreen = 0;
  colourDepth = depth;
  screenHeight = height;
  screenWidth = width;
  frameDeadline = ReadClock();
  LoadGLEntryPoints(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                    FindGLEntryPoint);
  LoadFramebufferEntryPoints(FindGLEntryPoint);

  ShowWindow(WindowOf(window), SW_SHOWNORMAL);
  UpdateWindow(WindowOf(window));
  SetViewport(0, 0, 0, 0);
  glReady = 1;
  return 1;
}

bool OpenGLRainbows::CreateScreenWindow(int width, int height) {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const int windowHeight =
      height + GetSystemMetrics(SM_CYCAPTION) + 6 * GetSystemMetrics(SM_CYBORDER);
  window = CreateWindowExA(0, kWindowClassName, kWindowClassName, WS_CAPTION, x, y, width,
                           windowHeight, nullptr, nullptr, static_cast<HINSTANCE>(instance),
                           nullptr);
  return window != nullptr;
}

bool OpenGLRainbows::SetWindowPixelFormat() {
  const HWND hwnd = WindowOf(window);
  const HDC deviceContext = GetDC(hwnd);
  const PIXELFORMATDESCRIPTOR request = PixelFormatRequest(colourDepth);
  // A window that takes the place of one with a multisampled format gets the same format, so
  // that the device's context, and with it every texture, carries over.
  const bool keep = multisampleFormat_ != 0 && glContext != nullptr && multisampleCount != 0;
  const int format = keep ? multisampleFormat_ : ChoosePixelFormat(deviceContext, &request);
  SetPixelFormat(deviceContext, format, &request);
  ReleaseDC(hwnd, deviceContext);
  return keep;
}

void OpenGLRainbows::MakeContextCurrent() {
  const HWND hwnd = WindowOf(window);
  const HDC deviceContext = GetDC(hwnd);
  if (glContext == nullptr) glContext = wglCreateContext(deviceContext);
  if (!wglMakeCurrent(deviceContext, static_cast<HGLRC>(glContext))) {
    wglDeleteContext(static_cast<HGLRC>(glContext));
    glContext = wglCreateContext(deviceContext);
    wglMakeCurrent(deviceContext, static_cast<HGLRC>(glContext));
  }
  ReleaseDC(hwnd, deviceContext);
}

bool OpenGLRainbows::ApplyMultisampling(int width, int height) {
  multisampleFormat_ = 0;
  if (multisampleCount == 0) return true;
  const HDC firstContext = GetDC(WindowOf(window));
  const int format = ChooseMultisamplePixelFormat(firstContext, multisampleCount);
  ReleaseDC(WindowOf(window), firstContext);
  if (format == 0) {
    multisampleCount = 0;
    return true;
  }
  // A window takes its pixel format once: the multisampled one needs a new window, and a new
  // context for it. The first context was only needed to ask the driver.
  CloseWindow();
  if (!CreateScreenWindow(width, height)) return false;
  const HWND hwnd = WindowOf(window);
  const HDC deviceContext = GetDC(hwnd);
  const PIXELFORMATDESCRIPTOR request = PixelFormatRequest(colourDepth);
  SetPixelFormat(deviceContext, format, &request);
  wglDeleteContext(static_cast<HGLRC>(glContext));
  glContext = wglCreateContext(deviceContext);
  wglMakeCurrent(deviceContext, static_cast<HGLRC>(glContext));
  ReleaseDC(hwnd, deviceContext);
  multisampleFormat_ = format;
  return true;
}
