/*
 * Detects a driver that only emulates OpenGL in software and tells the user so. The test is a pure
 * function of two facts the caller gathers; the warning shows a blocking message box and then
 * writes to the error log.
 */
#include "devices/desktop/software_opengl.h"

#include <windows.h>

#include <cstring>

#include "devices/desktop/error_log.h"

namespace {

constexpr const char* kWarningCaption = "!!OpenGL Software Emulation!!";
// The last word's u with umlaut is the Latin-1 byte 0xFC.
constexpr const char* kWarningText =
    "Please update your GFX adapter's driver\n"
    "so it can render OpenGL by HARDWARE\n"
    "\n"
    "\n"
    "Bitte aktualisieren Sie Ihren\n"
    "Grafkkartentreiber, damit er OpenGL\n"
    "per HARDWARE unterst\xFCtzt!";

}  // namespace

// With a null renderer, only the pixel format can report software; the string match is exact and
// case-sensitive.
bool IsSoftwareOpenGL(bool genericPixelFormat, const char* renderer) {
  return genericPixelFormat ||
         (renderer != nullptr && std::strcmp(renderer, "Mesa Windows GDI Driver") == 0);
}

void WarnOfSoftwareOpenGL() {
  MessageBoxA(nullptr, kWarningText, kWarningCaption, MB_ICONWARNING);
  AppendErrorLog("OpenGL Software Emulation");
}
