// Opening the desktop's screen: the window class, the window, its pixel format and the one GL
// context of the device, multisampling, the software-OpenGL warning and the extension entry
// points.
#include <string>

#include "devices/desktop/display.h"
#include "devices/desktop/gl_entry_points.h"
#include "devices/desktop/gl_headers.h"
#include "devices/desktop/multisample_format.h"
#include "devices/desktop/open_gl_rainbows_back_end.h"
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

// A window of width x (height + caption), centred on the display, captioned "Corvane".
bool CreateScreenWindow(OpenGLRainbows& device, int width, int height) {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const int windowHeight =
      height + GetSystemMetrics(SM_CYCAPTION) + 6 * GetSystemMetrics(SM_CYBORDER);
  OpenGLRainbows::BackEnd& own = *device.backEnd;
  own.window = CreateWindowExA(0, OpenGLRainbows::kWindowClassName,
                               OpenGLRainbows::kWindowClassName, WS_CAPTION, x, y, width,
                               windowHeight, nullptr, nullptr,
                               static_cast<HINSTANCE>(own.instance), nullptr);
  return own.window != nullptr;
}

// Gives the window its pixel format: the multisampled one chosen before when the device's
// context was made for it (true), else the one the driver picks for the request.
bool SetWindowPixelFormat(const OpenGLRainbows& device) {
  const OpenGLRainbows::BackEnd& own = *device.backEnd;
  const HWND hwnd = WindowOf(own.window);
  const HDC deviceContext = GetDC(hwnd);
  const PIXELFORMATDESCRIPTOR request = PixelFormatRequest(device.colourDepth);
  // A window that takes the place of one with a multisampled format gets the same format, so
  // that the device's context, and with it every texture, carries over.
  const bool keep =
      own.multisampleFormat != 0 && own.glContext != nullptr && device.multisampleCount != 0;
  const int format = keep ? own.multisampleFormat : ChoosePixelFormat(deviceContext, &request);
  SetPixelFormat(deviceContext, format, &request);
  ReleaseDC(hwnd, deviceContext);
  return keep;
}

// Makes the device's context current on the window, creating one when there is none (or
// when the held one cannot be made current).
void MakeContextCurrent(OpenGLRainbows::BackEnd& own) {
  const HWND hwnd = WindowOf(own.window);
  const HDC deviceContext = GetDC(hwnd);
  if (own.glContext == nullptr) own.glContext = wglCreateContext(deviceContext);
  if (!wglMakeCurrent(deviceContext, static_cast<HGLRC>(own.glContext))) {
    wglDeleteContext(static_cast<HGLRC>(own.glContext));
    own.glContext = wglCreateContext(deviceContext);
    wglMakeCurrent(deviceContext, static_cast<HGLRC>(own.glContext));
  }
  ReleaseDC(hwnd, deviceContext);
}

// With a multisample count: opens the window again with a multisampled pixel format and a new
// context; the count becomes 0 when the driver offers no such format. False when the new
// window cannot be made.
bool ApplyMultisampling(OpenGLRainbows& device, int width, int height) {
  OpenGLRainbows::BackEnd& own = *device.backEnd;
  own.multisampleFormat = 0;
  if (device.multisampleCount == 0) return true;
  const HDC firstContext = GetDC(WindowOf(own.window));
  const int format = ChooseMultisamplePixelFormat(firstContext, device.multisampleCount);
  ReleaseDC(WindowOf(own.window), firstContext);
  if (format == 0) {
    device.multisampleCount = 0;
    return true;
  }
  // A window takes its pixel format once: the multisampled one needs a new window, and a new
  // context for it. The first context was only needed to ask the driver.
  device.CloseWindow();
  if (!CreateScreenWindow(device, width, height)) return false;
  const HWND hwnd = WindowOf(own.window);
  const HDC deviceContext = GetDC(hwnd);
  const PIXELFORMATDESCRIPTOR request = PixelFormatRequest(device.colourDepth);
  SetPixelFormat(deviceContext, format, &request);
  wglDeleteContext(static_cast<HGLRC>(own.glContext));
  own.glContext = wglCreateContext(deviceContext);
  wglMakeCurrent(deviceContext, static_cast<HGLRC>(own.glContext));
  ReleaseDC(hwnd, deviceContext);
  own.multisampleFormat = format;
  return true;
}

}  // namespace

int OpenGLRainbows::OpenScreen(void* instanceHandle, int width, int height, int depth,
                               int framesPerSecond, int samples) {
  TraceCallf("OpenGLRainbows::OpenScreen %d %d %d %d %d", width, height, depth, framesPerSecond,
             samples);
  framePeriod = FramePeriodFor(framesPerSecond);
  if (!RegisterWindowClass(static_cast<HINSTANCE>(instanceHandle))) return 0;
  backEnd->instance = instanceHandle;
  multisampleCount = samples;
  if (!CreateScreenWindow(*this, width, height)) return 0;

  RECT area = {};
  GetWindowRect(WindowOf(backEnd->window), &area);
  if (depth == 0) depth = DisplayBitsPerPixel();
  if (width == 0) width = area.right - area.left;
  if (height == 0) height = area.bottom - area.top;
  fullScreen = 0;
  colourDepth = depth;
  screenWidth = width;
  screenHeight = height;

  const bool keptMultisampling = SetWindowPixelFormat(*this);
  MakeContextCurrent(*backEnd);
  if (!keptMultisampling && !ApplyMultisampling(*this, width, height)) return 0;

  const HDC deviceContext = GetDC(WindowOf(backEnd->window));
  WarnOnceOfSoftwareOpenGL(deviceContext);
  ReleaseDC(WindowOf(backEnd->window), deviceContext);

  fullScreen = 0;
  colourDepth = depth;
  screenHeight = height;
  screenWidth = width;
  frameDeadline = ReadClock();
  LoadGLEntryPoints(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                    FindGLEntryPoint);
  LoadFramebufferEntryPoints(FindGLEntryPoint);

  ShowWindow(WindowOf(backEnd->window), SW_SHOWNORMAL);
  UpdateWindow(WindowOf(backEnd->window));
  SetViewport(0, 0, 0, 0);
  initialised = 1;
  return 1;
}
