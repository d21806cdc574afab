#include "devices/handheld/gl_context.h"

#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i, part of the host renderer
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/handheld/upper_memory.h"
#include "devices/handheld/video_driver.h"
#include "platform/gp2x_hw.h"

// The leak checker's switch for allocations of the calling thread; only sanitized builds have it.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

OSMesaContext gContext = nullptr;
uint16_t* gBuffer = nullptr;
int gWidth = 0;
int gHeight = 0;

// Who draws into the back buffer now. The renderer holds its own copy of the picture while GL
// draws and writes all of it back when GL is finished.
enum class Turn { Cpu, Gl };
Turn gTurn = Turn::Cpu;

// The host renderer keeps a few records of its own for the rest of the process, made as a
// context is created and as a buffer is made current: they are no leak of this program. They
// are left out of the leak check as they are made; a suppression instead would cost the end of
// every sanitized program a look into the debugging information to match it.
template <typename HostCall>
auto KeepingHostRecords(HostCall call) {
  if (__lsan_disable != nullptr) __lsan_disable();
  const auto result = call();
  if (__lsan_enable != nullptr) __lsan_enable();
  return result;
}

// The handheld's renderer keeps nothing it compiles, and neither does the host renderer here.
// Its shader cache would store each new shader in the user's cache folder through a writer
// thread of its own, whose exit handler stops it without freeing the writes still queued: a
// program that ended soon after compiling something new left a record behind now and then,
// and a sanitized program failed its leak check for memory that is not its own. A program
// compiles only a few small shaders, so reading them back saved no time. The renderer reads
// this setting as the first context is made.
void KeepHostShaderCacheOff() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }

bool HostMakeCurrent(OSMesaContext context, uint16_t* buffer, int width, int height) {
  return KeepingHostRecords([&] {
    return OSMesaMakeCurrent(context, buffer, GL_UNSIGNED_SHORT_5_6_5, width, height);
  });
}

bool MakeCurrent(uint16_t* buffer) {
  if (!HostMakeCurrent(gContext, buffer, gWidth, gHeight)) return false;
  OSMesaPixelStore(OSMESA_Y_UP, 0);  // row 0 of the buffer is the top of the picture
  gBuffer = buffer;
  gTurn = Turn::Cpu;
  return true;
}

// Draws the buffer's pixels into the renderer's picture as they are: no test, blend, fog or
// texture touches them, and every setting is restored afterwards.
void UploadBuffer() {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  const GLenum kOff[] = {GL_DEPTH_TEST, GL_BLEND,      GL_ALPHA_TEST,      GL_STENCIL_TEST,
                         GL_SCISSOR_TEST, GL_FOG,      GL_TEXTURE_1D,      GL_TEXTURE_2D,
                         GL_DITHER,      GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP};
  for (GLenum capability : kOff) glDisable(capability);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
  const GLenum kScales[] = {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE};
  const GLenum kBiases[] = {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS};
  for (GLenum scale : kScales) glPixelTransferf(scale, 1.0f);
  for (GLenum bias : kBiases) glPixelTransferf(bias, 0.0f);
  // Memory rows run top to bottom: start at the top edge and draw downwards.
  glPixelZoom(1.0f, -1.0f);
  glWindowPos2i(0, gHeight);
  glDrawPixels(gWidth, gHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, gBuffer);
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace

bool CreateGLContext(int width, int height, uint16_t* backBuffer) {
  MapUpperMemory();
  if (gContext != nullptr) OSMesaDestroyContext(gContext);
  KeepHostShaderCacheOff();
  gContext = KeepingHostRecords(
      [] { return OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr); });
  gWidth = width;
  gHeight = height;
  if (gContext == nullptr || !MakeCurrent(backBuffer)) {
    std::fprintf(stderr, "Cannot create the OpenGL context\n");
    if (gContext != nullptr) OSMesaDestroyContext(gContext);
    gContext = nullptr;
    gBuffer = nullptr;
    return false;
  }
  return true;
}

void DestroyGLContext() {
  if (gContext != nullptr) {
    HostMakeCurrent(nullptr, nullptr, 0, 0);
    OSMesaDestroyContext(gContext);
  }
  gContext = nullptr;
  gBuffer = nullptr;
  gTurn = Turn::Cpu;
  CloseDevMem();
}

void LeaveGLContextToProcessEnd() {
  gContext = nullptr;
  gBuffer = nullptr;
  gTurn = Turn::Cpu;
}

void RebindGLContext(uint16_t* backBuffer) {
  if (gContext != nullptr) MakeCurrent(backBuffer);
}

bool HasGLContext() { return gContext != nullptr; }

void BeginGLDrawing() {
  if (gContext == nullptr || gTurn == Turn::Gl) return;
  // The blitter may still be writing what the renderer is about to take in. Once GL has the
  // turn, no blit can start without ending it first, so the wait belongs to the change of turn.
  gVideo.WaitBlitterIdle();
  UploadBuffer();
  gTurn = Turn::Gl;
}

void BeginCPUDrawing() {
  if (gContext == nullptr || gTurn == Turn::Cpu) return;
  glFinish();
  gTurn = Turn::Cpu;
}

GLProcedure FindGLEntryPoint(const char*) { return nullptr; }

void* GLAllocate(size_t bytes) { return UpperMalloc(bytes); }

void* GLAllocateZeroed(size_t bytes) {
  void* block = UpperMalloc(bytes);
  if (block != nullptr) std::memset(block, 0, bytes);
  return block;
}

void GLFree(void* pointer) { UpperFree(pointer); }

void CleanDataCache() { gp2x::CleanDataCache(); }

// ---- The handheld's OpenGL 1.1 --------------------------------------------------------------
// The handheld's renderer reports no extensions and has no fog, depth-function, alpha-function,
// line-width or point-size settings. The engine makes the same calls in both builds, so these
// definitions stand in front of the host renderer's and give the engine the handheld's GL.

namespace {

template <typename Function>
Function HostFunction(const char* name) {
  void* address = dlsym(RTLD_NEXT, name);
  if (address == nullptr) std::fprintf(stderr, "OpenGL function %s missing\n", name);
  return reinterpret_cast<Function>(address);
}

}  // namespace

extern "C" {

const GLubyte* glGetString(GLenum name) {
  static const auto host = HostFunction<const GLubyte* (*)(GLenum)>("glGetString");
  if (name == GL_EXTENSIONS) return reinterpret_cast<const GLubyte*>("");
  return host != nullptr ? host(name) : nullptr;
}

void glEnable(GLenum capability) {
  static const auto host = HostFunction<void (*)(GLenum)>("glEnable");
  if (capability != GL_FOG && host != nullptr) host(capability);
}

void glDisable(GLenum capability) {
  static const auto host = HostFunction<void (*)(GLenum)>("glDisable");
  if (capability != GL_FOG && host != nullptr) host(capability);
}

void glFogf(GLenum, GLfloat) {}
void glFogi(GLenum, GLint) {}
void glFogfv(GLenum, const GLfloat*) {}
void glFogiv(GLenum, const GLint*) {}
void glDepthFunc(GLenum) {}
void glAlphaFunc(GLenum, GLclampf) {}
void glLineWidth(GLfloat) {}
void glPointSize(GLfloat) {}

}  // extern "C"
