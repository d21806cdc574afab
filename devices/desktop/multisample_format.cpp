#include "devices/desktop/multisample_format.h"

#include <GL/gl.h>
#include <GL/wglext.h>

#include <cstring>

#include "devices/desktop/gl_entry_points.h"

namespace {

// The driver's WGL extension string for the device context, else the GL one; null for none.
const char* DriverExtensions(HDC deviceContext) {
  // The ARB extension-string function is itself optional. Without it, or when it returns null, the
  // GL extension string is used instead, and that may be null too.
  const auto getExtensions = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(
      FindGLEntryPoint("wglGetExtensionsStringARB"));
  if (getExtensions != nullptr) {
    if (const char* wglExtensions = getExtensions(deviceContext)) return wglExtensions;
  }
  return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

int ChooseOneFormat(HDC deviceContext, int samples, ChoosePixelFormatArb choosePixelFormat) {
  const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, GL_TRUE,
                            WGL_SUPPORT_OPENGL_ARB, GL_TRUE,
                            WGL_ACCELERATION_ARB,   WGL_FULL_ACCELERATION_ARB,
                            WGL_COLOR_BITS_ARB,     24,
                            WGL_ALPHA_BITS_ARB,     8,
                            WGL_DEPTH_BITS_ARB,     24,
                            WGL_STENCIL_BITS_ARB,   8,
                            WGL_DOUBLE_BUFFER_ARB,  GL_TRUE,
                            WGL_SAMPLE_BUFFERS_ARB, GL_TRUE,
                            WGL_SAMPLES_ARB,        samples,
                            0,                      0};
  const FLOAT noFloatAttributes[] = {0, 0};
  int format = 0;
  UINT count = 0;
  // Asks for at most one matching format. A call that succeeds but matches nothing reports count
  // 0, which is treated as failure.
  if (choosePixelFormat(deviceContext, attributes, noFloatAttributes, 1, &format, &count) &&
      count >= 1) {
    return format;
  }
  return 0;
}

}  // namespace

bool NamesExtension(const char* extensions, const char* name) {
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(extensions, name); at != nullptr;
       at = std::strstr(at + 1, name)) {
    // strstr can land inside a longer name, so a hit counts only if spaces or the string's ends
    // bound it. Otherwise the search goes on from the next character.
    const bool startsWord = at == extensions || at[-1] == ' ';
    const bool endsWord = at[length] == ' ' || at[length] == '\0';
    if (startsWord && endsWord) return true;
  }
  return false;
}

int ChooseMultisampleFormatWith(HDC deviceContext, int samples, const char* wglExtensions,
                                ChoosePixelFormatArb choosePixelFormat) {
  // The extension check comes before the function check, so a driver without the extension reports
  // 0 even if it exports the function.
  if (wglExtensions == nullptr || !NamesExtension(wglExtensions, "WGL_ARB_multisample")) {
    return 0;
  }
  if (choosePixelFormat == nullptr) return 0;
  // The count is halved with integer division until a format is found: 8 tries 8, 4, 2, 1; 6 tries
  // 6, 3, 1. Reaching 0 ends the search with no format.
  for (; samples != 0; samples /= 2) {
    if (const int format = ChooseOneFormat(deviceContext, samples, choosePixelFormat)) {
      return format;
    }
  }
  return 0;
}

int ChooseMultisamplePixelFormat(HDC deviceContext, int samples) {
  return ChooseMultisampleFormatWith(
      deviceContext, samples, DriverExtensions(deviceContext),
      reinterpret_cast<ChoosePixelFormatArb>(FindGLEntryPoint("wglChoosePixelFormatARB")));
}
